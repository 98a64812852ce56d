/*
 * Top-level window for one station's calling queues. It holds five grids (normal, emergency and
 * appointment tabs, an emergency pane, and today's accepted patients), plus counts, a last-call
 * panel and an item list. Data comes from station_.lists, calls go through station_.calling, and
 * options are kept in station_.params. open() loads the options under filling_, so their handlers
 * neither write back nor refresh; it then restores the geometry, shows the window, refreshes and
 * starts the timers. Pressing a row records the entry's zdlid in selected_ or selectedAccepted_,
 * which every menu action uses, and showLists reselects that entry after each refill.
 */
#include "ui/registration/queue/QueueWindow.h"

#include "ui/common/ColumnTitleSort.h"
#include "ui/registration/queue/QueueGrid.h"
#include "ui/registration/queue/ReferralWindow.h"
#include "ui/registration/queue/RemarkWindow.h"
#include "workflow/queue/PatientCalling.h"
#include "workflow/queue/QueueWorkList.h"

#include "registration/calling/CallingKeys.h"
#include "registration/queue/QueueKeys.h"
#include "registration/queue/QueueTable.h"

#include "core/config/SystemParams.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace rezori {

namespace {

// Used both as the window title and as the caption of every message box from tell.
const QString kTitle = QStringLiteral("工作列表");

// Height of the emergency pane when emergencies wait.
constexpr int kEmergencyPaneHeight = 262;

// A column missing from the record gives an invalid QVariant, which yields an empty string.
QString field(const QSqlRecord& row, const char* column)
{
    return row.value(QString::fromUtf8(column)).toString();
}

// A label whose click runs `clicked`.
class ClickLabel : public QLabel {
public:
    ClickLabel(const QString& text, QWidget* parent, std::function<void()> clicked)
        : QLabel(text, parent), clicked_(std::move(clicked))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // A release anywhere runs the callback, with no check of button or position.
    void mouseReleaseEvent(QMouseEvent*) override { clicked_(); }
    void mouseDoubleClickEvent(QMouseEvent*) override { clicked_(); }

private:
    std::function<void()> clicked_;
};

}  // namespace

// Each build step appends to the vertical layout created just before, so the calls' order is the
// top-to-bottom order of the window.
QueueWindow::QueueWindow(Station station, QWidget* parent) : QWidget(parent, Qt::Window), station_(std::move(station))
{
    setObjectName(QStringLiteral("QueueWindow"));
    setWindowTitle(kTitle);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    buildTop();
    buildToolbar();
    buildOptions();
    buildLists();
    buildBottomBar();

    connect(&station_.calling, &PatientCalling::lockChanged, this, &QueueWindow::setLocked);
    connect(&station_.calling, &PatientCalling::listsChanged, this, &QueueWindow::refresh);
    connect(&refreshTimer_, &QTimer::timeout, this, &QueueWindow::refresh);
    indicatorTimer_.setInterval(1000);
    // Polls the calling link once a second and shows it on the connect button: the button is
    // disabled while connected and red while disconnected.
    connect(&indicatorTimer_, &QTimer::timeout, this, [this] {
        // An unset callback counts as disconnected.
        const bool connected = station_.callingSystemConnected && station_.callingSystemConnected();
        connectButton_->setEnabled(!connected);
        connectButton_->setText(connected ? QStringLiteral("已经连接到叫号系统")
                                          : QStringLiteral("未联接到叫号系统！{单击此按钮后重新联接}"));
        connectButton_->setStyleSheet(connected ? QString() : QStringLiteral("color: red;"));
    });
    edgeTimer_.setInterval(100);
    connect(&edgeTimer_, &QTimer::timeout, this, &QueueWindow::stickToEdge);
}

QueueWindow::~QueueWindow() = default;

void QueueWindow::buildTop()
{
    auto* row = new QHBoxLayout;
    // Clicking the label toggles whether the queue chooser can be used.
    auto* queueLabel = new ClickLabel(QStringLiteral("  叫号队列:"), this, [this] {
        queueChooser_->setEnabled(!queueChooser_->isEnabled());
    });
    row->addWidget(queueLabel);
    queueChooser_ = new QComboBox(this);
    queueChooser_->setObjectName(QStringLiteral("Cbx_Queue"));
    queueChooser_->setMinimumWidth(140);
    // textActivated fires only on a user's choice, so open()'s setCurrentText does not reach
    // chooseQueue.
    connect(queueChooser_, &QComboBox::textActivated, this, &QueueWindow::chooseQueue);
    row->addWidget(queueChooser_);
    anyQueue_ = new QCheckBox(QStringLiteral("不限"), this);
    anyQueue_->setObjectName(QStringLiteral("Chk_AnyQueue"));
    connect(anyQueue_, &QCheckBox::toggled, this, [this](bool any) {
        if (filling_)
            return;
        // filling_ keeps open()'s loading of the saved value from writing it back and refreshing.
        station_.lists.setAnyQueue(any);
        if (any)
            queueChooser_->setCurrentText(kAnyQueue);
        refresh();
    });
    row->addWidget(anyQueue_);
    row->addSpacing(20);
    row->addWidget(new QLabel(QStringLiteral("  当前站点:") + station_.lists.stationRoom(), this));
    auto* room = new QLabel(QStringLiteral("  当前诊室:") + station_.lists.room().roomName, this);
    room->setObjectName(QStringLiteral("Lbl_Room"));
    row->addWidget(room);
    row->addStretch();
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

void QueueWindow::buildToolbar()
{
    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("QueueToolbar"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // These three are kept so that setLocked can disable them and waitingMenu can mirror their
    // state.
    callSelected_ = toolbar->addAction(QStringLiteral("呼叫指定病人"), this, &QueueWindow::callSelected);
    repeat_ = toolbar->addAction(QStringLiteral("重复呼叫"), this, &QueueWindow::repeatCall);
    callNext_ = toolbar->addAction(QStringLiteral("顺呼"), this, &QueueWindow::callNext);
    callNext_->setObjectName(QStringLiteral("Act_CallNext"));
    callSelected_->setObjectName(QStringLiteral("Act_CallSelected"));
    repeat_->setObjectName(QStringLiteral("Act_Repeat"));
    toolbar->addSeparator();
    toolbar->addAction(QStringLiteral("刷新"), this, &QueueWindow::refresh)->setObjectName(QStringLiteral("Act_Refresh"));
    toolbar->addAction(QStringLiteral("test"), this, [this] { station_.calling.sendTest(); });
    busy_ = toolbar->addAction(QStringLiteral("置\"忙\""));
    idle_ = toolbar->addAction(QStringLiteral("置\"闲\""));
    // A checkable action flips its own check on click; showRoomStatus then resets both from the
    // room's actual state.
    for (QAction* action : {busy_, idle_})
        action->setCheckable(true);
    busy_->setObjectName(QStringLiteral("Act_Busy"));
    idle_->setObjectName(QStringLiteral("Act_Idle"));
    connect(busy_, &QAction::triggered, this, [this] { setRoomBusy(true); });
    connect(idle_, &QAction::triggered, this, [this] { setRoomBusy(false); });
    toolbar->addAction(QStringLiteral("选项"), this, [this] { options_->setVisible(!options_->isVisible()); });
    toolbar->addAction(QStringLiteral("退出"), this, &QWidget::close);

    auto* arrival = new QToolButton(toolbar);
    arrival->setObjectName(QStringLiteral("Btn_Arrival"));
    arrival->setText(QStringLiteral("呼叫到达"));
    // InstantPopup opens the menu on any click, because the button has no action of its own.
    arrival->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(arrival);
    menu->addAction(QStringLiteral("采集+报告"), this, [this] { arrive(ArrivalKind::CaptureAndReport); });
    menu->addAction(QStringLiteral("采图"), this, [this] { arrive(ArrivalKind::Capture); });
    menu->addAction(QStringLiteral("报告"), this, [this] { arrive(ArrivalKind::Report); });
    arrival->setMenu(menu);
    toolbar->addWidget(arrival);
    layout()->addWidget(toolbar);
}

void QueueWindow::buildOptions()
{
    options_ = new QWidget(this);
    auto* row = new QHBoxLayout(options_);
    row->setContentsMargins(0, 0, 0, 0);
    auto* appointments = new QGroupBox(QStringLiteral("预约检索条件"), options_);
    auto* appointmentsLayout = new QHBoxLayout(appointments);
    appointmentFilter_ = new QComboBox(appointments);
    appointmentFilter_->setObjectName(QStringLiteral("Cbx_AppointmentFilter"));
    appointmentFilter_->addItems({QStringLiteral("所有预约病人"), QStringLiteral("预约时间>=当前时间"),
        QStringLiteral("预约时间<=当前时间")});
    connect(appointmentFilter_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (filling_)
            return;
        // The item's index is cast straight to AppointmentFilter, so the items must stay in the
        // enum's order.
        station_.lists.setAppointmentFilter(static_cast<AppointmentFilter>(index));
        refresh();
    });
    appointmentsLayout->addWidget(appointmentFilter_);
    row->addWidget(appointments);

    auto* calls = new QGroupBox(options_);
    auto* callsLayout = new QHBoxLayout(calls);
    silent_ = new QCheckBox(QStringLiteral("不发送到屏幕"), calls);
    silent_->setObjectName(QStringLiteral("Chk_Silent"));
    // Applied at once and neither saved nor loaded by open().
    connect(silent_, &QCheckBox::toggled, this, [this](bool silent) { station_.calling.setSilent(silent); });
    ownRoomOnly_ = new QCheckBox(QStringLiteral("仅显示  本诊室  的排队病人"), calls);
    ownRoomOnly_->setObjectName(QStringLiteral("Chk_OwnRoomOnly"));
    connect(ownRoomOnly_, &QCheckBox::toggled, this, [this](bool only) {
        // The list setting is applied even while filling, but the refresh is left to open().
        station_.lists.setOwnRoomOnly(only);
        if (!filling_)
            refresh();
    });
    autoCreate_ = new QCheckBox(QStringLiteral("呼叫到达时自动新建病例"), calls);
    connect(autoCreate_, &QCheckBox::toggled, this, [this](bool on) {
        if (!filling_)
            writeBool(station_.params, keys::QueueAutoCreate, on);
    });
    for (QCheckBox* box : {silent_, ownRoomOnly_, autoCreate_})
        callsLayout->addWidget(box);
    row->addWidget(calls);
    row->addStretch();
    layout()->addWidget(options_);
}

void QueueWindow::buildLists()
{
    // Each name's position is its Grid value, so grids_[i] and static_cast<Grid>(i) refer to the
    // same list.
    const char* const names[] = {"Grid_Normal", "Grid_Emergency", "Grid_Appointment", "Grid_Accepted", "Grid_EmergencyPane"};
    for (int i = 0; i < 5; ++i) {
        const Grid which = static_cast<Grid>(i);
        QTableView* view = makeQueueGrid(this, names[i]);
        grids_[i] = view;
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QTableView::pressed, this, [this, which](const QModelIndex& index) { pressed(which, index); });
        connect(view, &QTableView::entered, this, [this, which](const QModelIndex& index) { hovered(which, index); });
        // The row under the pointer is pressed first, so the menu acts on it. A click on empty
        // space sets the chosen id to -1.
        connect(view, &QWidget::customContextMenuRequested, this, [this, which, view](const QPoint& at) {
            pressed(which, view->indexAt(at));
            if (which == Grid::Accepted)
                acceptedMenu(view->viewport()->mapToGlobal(at));
            else
                waitingMenu(which, view->viewport()->mapToGlobal(at));
        });
    }

    // The waiting lists share one sort state: a title clicked in one sorts
    // them all.
    const Grid waiting[] = {Grid::Normal, Grid::Emergency, Grid::Appointment, Grid::EmergencyPane};
    for (Grid clicked : waiting) {
        // The clicked grid's sort state is copied into the other waiting grids; a grid without a
        // ColumnTitleSort copies nothing.
        connect(grid(clicked)->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, clicked, waiting] {
            const ColumnTitleSort* sort = grid(clicked)->findChild<ColumnTitleSort*>();
            for (Grid other : waiting) {
                if (other != clicked && sort)
                    grid(other)->findChild<ColumnTitleSort*>()->adopt(*sort);
            }
        });
    }

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("Tabs_Lists"));
    // Tab indexes 0–2 follow Grid Normal, Emergency and Appointment; the count labels' showTab(i)
    // and showLists' setCurrentIndex(1) rely on this.
    tabs_->addTab(grid(Grid::Normal), QStringLiteral("正常排队"));
    tabs_->addTab(grid(Grid::Emergency), QStringLiteral("急诊队列"));
    tabs_->addTab(grid(Grid::Appointment), QStringLiteral("预约队列"));

    auto* side = new QWidget(this);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    const char* const boxTitles[] = {"正常候诊队列状态", "急诊队列状态", "预约队列状态"};
    for (int i = 0; i < 3; ++i) {
        auto* box = new QGroupBox(QString::fromUtf8(boxTitles[i]), side);
        auto* boxLayout = new QHBoxLayout(box);
        auto showTab = [this, i] { tabs_->setCurrentIndex(i); };
        boxLayout->addWidget(new ClickLabel(QStringLiteral("排队人数:"), box, showTab));
        // counts_[i] shows the size of rowsOf(Grid(i)), so its index follows the tab order.
        counts_[i] = new ClickLabel(QStringLiteral("0"), box, showTab);
        counts_[i]->setObjectName(QStringLiteral("Lbl_Count%1").arg(i));
        QFont big = counts_[i]->font();
        big.setPointSize(big.pointSize() + 6);
        big.setBold(true);
        counts_[i]->setFont(big);
        boxLayout->addWidget(counts_[i]);
        boxLayout->addStretch();
        sideLayout->addWidget(box);
    }
    auto* lastCallBox = new QGroupBox(QStringLiteral("最后一次呼叫信息"), side);
    auto* lastCallLayout = new QVBoxLayout(lastCallBox);
    lastCall_ = new QLabel(station_.calling.lastCallInformation(), lastCallBox);
    lastCall_->setObjectName(QStringLiteral("Lbl_LastCall"));
    lastCall_->setWordWrap(true);
    lastCallLayout->addWidget(lastCall_);
    sideLayout->addWidget(lastCallBox);
    sideLayout->addWidget(new QLabel(QStringLiteral("检查项目："), side));
    items_ = new QPlainTextEdit(side);
    items_->setObjectName(QStringLiteral("Txt_Items"));
    items_->setReadOnly(true);
    sideLayout->addWidget(items_, 1);
    side->setFixedWidth(260);

    auto* emergencyPane = new QWidget(this);
    auto* emergencyLayout = new QVBoxLayout(emergencyPane);
    emergencyLayout->setContentsMargins(0, 0, 0, 0);
    emergencyLayout->addWidget(new QLabel(QStringLiteral("急诊病人提示"), emergencyPane));
    auto* banner = new QLabel(QStringLiteral("发现急诊病人，请尽快处理"), emergencyPane);
    banner->setStyleSheet(QStringLiteral("background: #FFE0E0; color: red; font-weight: bold; padding: 4px;"));
    emergencyLayout->addWidget(banner);
    emergencyLayout->addWidget(grid(Grid::EmergencyPane));
    emergencySplitter_ = new QSplitter(Qt::Vertical, this);
    emergencySplitter_->addWidget(tabs_);
    emergencySplitter_->addWidget(emergencyPane);
    // The pane is the splitter's second part; showLists sets it to 0 when no emergency waits.
    emergencySplitter_->setCollapsible(1, true);

    auto* upper = new QWidget(this);
    auto* upperLayout = new QHBoxLayout(upper);
    upperLayout->setContentsMargins(0, 0, 0, 0);
    upperLayout->addWidget(emergencySplitter_, 1);
    upperLayout->addWidget(side);

    auto* accepted = new QWidget(this);
    auto* acceptedLayout = new QVBoxLayout(accepted);
    acceptedLayout->setContentsMargins(0, 0, 0, 0);
    auto* acceptedTitle = new QHBoxLayout;
    acceptedTitle->addWidget(new QLabel(QStringLiteral("当天已叫号病人"), accepted));
    acceptedTitle->addStretch();
    splitterButton_ = new QPushButton(QStringLiteral("↓"), accepted);
    splitterButton_->setObjectName(QStringLiteral("Btn_Splitter"));
    splitterButton_->setFixedWidth(32);
    connect(splitterButton_, &QPushButton::clicked, this, &QueueWindow::moveSplitterDown);
    acceptedTitle->addWidget(splitterButton_);
    acceptedLayout->addLayout(acceptedTitle);
    acceptedLayout->addWidget(grid(Grid::Accepted));

    mainSplitter_ = new QSplitter(Qt::Vertical, this);
    mainSplitter_->setObjectName(QStringLiteral("MainSplitter"));
    mainSplitter_->addWidget(upper);
    mainSplitter_->addWidget(accepted);
    layout()->addWidget(mainSplitter_);
    static_cast<QVBoxLayout*>(layout())->setStretchFactor(mainSplitter_, 1);
}

void QueueWindow::buildBottomBar()
{
    auto* row = new QHBoxLayout;
    connectButton_ = new QPushButton(QStringLiteral("连接叫号系统"), this);
    connectButton_->setObjectName(QStringLiteral("Btn_Connect"));
    connect(connectButton_, &QPushButton::clicked, this, &QueueWindow::connectRequested);
    row->addWidget(connectButton_);
    useUdp_ = new QCheckBox(QStringLiteral("使用UDP通讯"), this);
    showHints_ = new QCheckBox(QStringLiteral("实时显示提示"), this);
    stickToLeft_ = new QCheckBox(QStringLiteral("窗口可粘在屏左边缘"), this);
    autoRefresh_ = new QCheckBox(QStringLiteral("自动刷新"), this);
    useUdp_->setObjectName(QStringLiteral("Chk_UseUdp"));
    autoRefresh_->setObjectName(QStringLiteral("Chk_AutoRefresh"));
    stickToLeft_->setObjectName(QStringLiteral("Chk_StickLeft"));
    // Sticking to the screen edge moves the window by itself, which only an
    // X11 session allows; elsewhere it stays a plain window.
    stickToLeft_->setEnabled(QGuiApplication::platformName() == QLatin1String("xcb"));
    // Each box writes its key and saves the params at once, then runs `then`. While filling_
    // nothing runs, so open() starts the timers itself.
    auto saved = [this](QCheckBox* box, const ConfigKey& key, std::function<void(bool)> then = {}) {
        connect(box, &QCheckBox::toggled, this, [this, &key, then](bool on) {
            if (filling_)
                return;
            writeBool(station_.params, key, on);
            station_.params.Save();
            if (then)
                then(on);
        });
    };
    saved(useUdp_, keys::CallingUsesUdp, [this](bool on) { emit useUdpChanged(on); });
    saved(showHints_, keys::QueueShowHints);
    saved(stickToLeft_, keys::QueueStickToLeftEdge, [this](bool on) {
        if (on)
            edgeTimer_.start();
        else
            edgeTimer_.stop();
    });
    saved(autoRefresh_, keys::QueueAutoRefresh, [this](bool on) {
        // The refresh period is at least one second: a stored 0 gives 1000 ms, and 30 gives 30000
        // ms.
        if (on)
            refreshTimer_.start(qMax(1, readInteger(station_.params, keys::QueueRefreshSeconds)) * 1000);
        else
            refreshTimer_.stop();
    });
    autoRefresh_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(autoRefresh_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("设置自动刷新时间"), this, [this] {
            bool ok = false;
            // Accepts 1 to 3600 seconds and starts from the stored value.
            const int seconds = QInputDialog::getInt(this, QStringLiteral("设置自动刷新时间"),
                QStringLiteral("自动刷新时间(秒):"), readInteger(station_.params, keys::QueueRefreshSeconds), 1, 3600, 1,
                &ok);
            if (!ok)
                return;
            writeInteger(station_.params, keys::QueueRefreshSeconds, seconds);
            station_.params.Save();
            // Only an active timer is restarted, so setting the time does not turn auto refresh
            // on.
            if (refreshTimer_.isActive())
                refreshTimer_.start(seconds * 1000);
        });
        menu.exec(autoRefresh_->mapToGlobal(at));
    });
    for (QCheckBox* box : {useUdp_, showHints_, stickToLeft_, autoRefresh_})
        row->addWidget(box);
    row->addStretch();
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

void QueueWindow::open()
{
    filling_ = true;
    TSystemParams& params = station_.params;
    useUdp_->setChecked(readBool(params, keys::CallingUsesUdp));
    showHints_->setChecked(readBool(params, keys::QueueShowHints));
    // A saved "stick" setting is ignored on platforms where the box is disabled.
    stickToLeft_->setChecked(stickToLeft_->isEnabled() && readBool(params, keys::QueueStickToLeftEdge));
    autoRefresh_->setChecked(readBool(params, keys::QueueAutoRefresh));
    autoCreate_->setChecked(readBool(params, keys::QueueAutoCreate));
    anyQueue_->setChecked(station_.lists.anyQueue());
    appointmentFilter_->setCurrentIndex(static_cast<int>(station_.lists.appointmentFilter()));
    // The chooser is refilled on every open, and a chosen queue not in the list leaves the text
    // unset.
    queueChooser_->clear();
    queueChooser_->addItems(station_.lists.queueChoices());
    queueChooser_->setCurrentText(station_.lists.anyQueue() ? kAnyQueue : station_.lists.chosenQueue());
    filling_ = false;

    // The parts width is read once per open and used on every refill until the next open.
    partsWidth_ = station_.lists.partsColumnWidth();
    restoreBounds();
    options_->show();
    // Shown first, so that the panes have their heights when the lists open.
    show();
    raise();
    activateWindow();
    // Timers start only after the first refresh, so an auto refresh never runs before the lists
    // exist.
    refresh();
    indicatorTimer_.start();
    if (autoRefresh_->isChecked())
        refreshTimer_.start(qMax(1, readInteger(params, keys::QueueRefreshSeconds)) * 1000);
    if (stickToLeft_->isChecked())
        edgeTimer_.start();
}

void QueueWindow::refresh()
{
    // Reloads the data, then redraws. Other methods call showLists alone to redraw what
    // station_.lists already holds.
    station_.lists.refresh();
    showLists();
    showRoomStatus();
}

const QList<QSqlRecord>& QueueWindow::rowsOf(Grid which) const
{
    switch (which) {
    case Grid::Normal:
        return station_.lists.rows(QueueList::Normal);
    case Grid::Emergency:
    // The emergency pane shows the same rows as the emergency tab.
    case Grid::EmergencyPane:
        return station_.lists.rows(QueueList::Emergency);
    case Grid::Appointment:
        return station_.lists.rows(QueueList::Appointment);
    case Grid::Accepted:
        break;
    }
    return station_.lists.rows(QueueList::Accepted);
}

void QueueWindow::showLists()
{
    for (int i = 0; i < 5; ++i) {
        const Grid which = static_cast<Grid>(i);
        QTableView* view = grids_[i];
        const QList<QSqlRecord>& rows = rowsOf(which);
        fillQueueGrid(*view, rows, which == Grid::Accepted ? QueueGridKind::Accepted : QueueGridKind::Waiting,
            partsWidth_);
        // The chosen entry stays chosen where it is still listed.
        const int chosen = which == Grid::Accepted ? selectedAccepted_ : selected_;
        for (int r = 0; r < view->model()->rowCount(); ++r) {
            const int row = queueGridRow(*view, view->model()->index(r, 0));
            // Matching by zdlid instead of row position keeps the choice across refills that add,
            // drop or reorder rows.
            if (row >= 0 && rows[row].value(QStringLiteral("zdlid")).toInt() == chosen)
                view->selectRow(r);
        }
    }
    for (int i = 0; i < 3; ++i)
        counts_[i]->setText(QString::number(rowsOf(static_cast<Grid>(i)).size()));
    // The splitter height is read after filling, so open() shows the window before its first
    // refresh.
    const int total = emergencySplitter_->height();
    if (rowsOf(Grid::Emergency).isEmpty()) {
        emergencySplitter_->setSizes({total, 0});
    } else {
        // The lists keep at least half when the window is too low for the whole pane.
        const int pane = qMin(kEmergencyPaneHeight, total / 2);
        emergencySplitter_->setSizes({total - pane, pane});
        // Each refill with emergencies waiting brings the emergency tab to the front.
        tabs_->setCurrentIndex(1);
    }
    lastCall_->setText(station_.calling.lastCallInformation());
}

void QueueWindow::pressed(Grid which, const QModelIndex& index)
{
    QTableView* view = grid(which);
    const int row = queueGridRow(*view, index);
    const QList<QSqlRecord>& rows = rowsOf(which);
    const int id = row >= 0 ? rows[row].value(QStringLiteral("zdlid")).toInt() : -1;
    // Only one grid at a time shows a selection, matching the single chosen entry for each kind.
    for (QTableView* other : grids_) {
        if (other != view)
            other->clearSelection();
    }
    if (which == Grid::Accepted) {
        selectedAccepted_ = id;
        if (row >= 0)
            items_->setPlainText(field(rows[row], "items"));
        return;
    }
    selected_ = id;
    if (row < 0)
        return;
    QString items = field(rows[row], "items");
    // Items "A|B" become "A◆B"; when items is empty, 检查部位 is shown instead.
    items = items.isEmpty() ? field(rows[row], "检查部位") : items.replace(u'|', QStringLiteral("◆"));
    items_->setPlainText(items);
    view->setToolTip(items);
}

void QueueWindow::hovered(Grid which, const QModelIndex& index)
{
    // Hints appear only with 实时显示提示 checked.
    if (!showHints_->isChecked() || !index.isValid())
        return;
    QTableView* view = grid(which);
    const int row = queueGridRow(*view, index);
    if (row < 0)
        return;
    const QRect cell = view->visualRect(index);
    QString hint = index.data().toString();
    hint.replace(u'|', QStringLiteral("◆"));
    // The tooltip is placed just inside the cell's top-left corner and shows that cell's text.
    QToolTip::showText(view->viewport()->mapToGlobal(cell.topLeft() + QPoint(6, 12)), hint, view);
    QString items = field(rowsOf(which)[row], "items");
    // Unlike pressed, each item goes on its own line: "A|B" becomes "A;\r\nB".
    items_->setPlainText(items.replace(u'|', QStringLiteral(";\r\n")));
}

void QueueWindow::waitingMenu(Grid which, const QPoint& at)
{
    Q_UNUSED(which);
    QMenu menu(this);
    // The call entries follow 顺呼's enabled state, which setLocked switches along with the other
    // call actions.
    const bool callsEnabled = callNext_->isEnabled();
    menu.addAction(QStringLiteral("顺呼"), this, &QueueWindow::callNext)->setEnabled(callsEnabled);
    menu.addAction(QStringLiteral("呼叫指定病人"), this, &QueueWindow::callSelected)->setEnabled(callsEnabled);
    menu.addAction(QStringLiteral("重复呼叫"), this, &QueueWindow::repeatCall)->setEnabled(callsEnabled);
    menu.addSeparator();
    menu.addAction(QStringLiteral("备注消息"), this, &QueueWindow::remark);
    menu.addAction(QStringLiteral("排队"), this, [this] { operate(EntryOperation::Requeue); });
    QMenu* arrival = menu.addMenu(QStringLiteral("呼叫到达"));
    arrival->addAction(QStringLiteral("采集+报告"), this, [this] { arrive(ArrivalKind::CaptureAndReport); });
    arrival->addAction(QStringLiteral("采图"), this, [this] { arrive(ArrivalKind::Capture); });
    arrival->addAction(QStringLiteral("报告"), this, [this] { arrive(ArrivalKind::Report); });
    menu.addAction(QStringLiteral("发送语音信息（不显示在屏幕）"), this, &QueueWindow::sendVoice);
    menu.addSeparator();
    menu.addAction(QStringLiteral("受理"), this, [this] { operate(EntryOperation::Accept); });
    menu.addAction(QStringLiteral("暂停"), this, [this] { operate(EntryOperation::Pause); });
    menu.addAction(QStringLiteral("删除"), this, [this] { operate(EntryOperation::Delete); });
    menu.addAction(QStringLiteral("改为\"憋尿\""), this, &QueueWindow::toBladder);
    menu.addAction(QStringLiteral("转诊(不改变排队号)"), this, &QueueWindow::refer);
    menu.addSeparator();
    // Both image actions carry the waiting entry's zdlid and need a chosen entry.
    menu.addAction(QStringLiteral("采集图像(后台)"), this, [this] {
        if (entryChosen())
            emit backgroundCaptureRequested(selected_);
    });
    menu.addAction(QStringLiteral("查看图像目录"), this, [this] {
        if (entryChosen())
            emit imageFolderRequested(selected_);
    });
    menu.exec(at);
}

void QueueWindow::acceptedMenu(const QPoint& at)
{
    QMenu menu(this);
    menu.addAction(QStringLiteral("重新排队"), this, [this] {
        if (selectedAccepted_ < 0)
            return;
        // Redrawn from station_.lists without reloading from the database.
        station_.lists.requeue(selectedAccepted_);
        showLists();
    });
    menu.addSeparator();
    menu.addAction(QStringLiteral("创建新记录-写报告+采图"), this,
        [this] { acceptedNewRecord(ArrivalKind::CaptureAndReport); });
    menu.addAction(QStringLiteral("创建新记录-写报告"), this, [this] { acceptedNewRecord(ArrivalKind::Report); });
    menu.addAction(QStringLiteral("创建新记录-采图"), this, [this] { acceptedNewRecord(ArrivalKind::Capture); });
    menu.addSeparator();
    menu.addAction(QStringLiteral("载入基本信息到病例"), this, &QueueWindow::loadAccepted);
    menu.exec(at);
}

// Reports a missing choice to the user, so callers just return on false.
bool QueueWindow::entryChosen()
{
    if (selected_ >= 0)
        return true;
    tell(QStringLiteral("请重新选择病人记录"));
    return false;
}

void QueueWindow::callNext()
{
    const PatientCalling::Outcome outcome = station_.calling.callNext();
    // The called entry becomes the chosen one, so the next refill highlights it.
    if (outcome.entryId >= 0)
        selected_ = outcome.entryId;
    tell(outcome.message);
    lastCall_->setText(station_.calling.lastCallInformation());
}

void QueueWindow::callSelected()
{
    if (!entryChosen())
        return;
    tell(station_.calling.callEntry(selected_).message);
    lastCall_->setText(station_.calling.lastCallInformation());
}

void QueueWindow::repeatCall()
{
    // Shows no message and does not update the last-call panel.
    station_.calling.repeat();
}

void QueueWindow::sendVoice()
{
    bool ok = false;
    const QString text = QInputDialog::getText(this, QStringLiteral("自定义语音呼叫(不显示在屏幕)    "),
        QStringLiteral("请输入要要发布的语音信息       "), QLineEdit::Normal, QString(), &ok);
    if (ok)
        tell(station_.calling.sendVoice(text));
}

void QueueWindow::operate(EntryOperation operation)
{
    if (!entryChosen())
        return;
    // Shows apply's message if it is not empty, then redraws the held lists.
    tell(station_.lists.apply(operation, selected_));
    showLists();
}

void QueueWindow::remark()
{
    if (!entryChosen())
        return;
    // A cancelled dialog gives no text; the lists are redrawn only when the remark was stored.
    const std::optional<QString> text = RemarkWindow::ask(station_.main, this);
    if (text && station_.lists.remark(selected_, *text))
        showLists();
}

void QueueWindow::toBladder()
{
    if (!entryChosen())
        return;
    tell(station_.lists.changePriority(selected_, QStringLiteral("憋尿")));
    showLists();
}

void QueueWindow::refer()
{
    if (!entryChosen())
        return;
    ReferralWindow window(station_.lists, station_.main, selected_, this);
    // Modal; the lists are redrawn only when the referral dialog is accepted.
    if (window.exec() == QDialog::Accepted)
        showLists();
}

void QueueWindow::arrive(ArrivalKind kind)
{
    if (!entryChosen())
        return;
    emit arrivalRequested(selected_, kind);
    refresh();
    if (stickToLeft_->isChecked())
        move(2 - frameGeometry().width(), y());
}

void QueueWindow::acceptedNewRecord(ArrivalKind kind)
{
    // With no accepted entry chosen, this does nothing and shows no message.
    if (selectedAccepted_ >= 0)
        emit newRecordRequested(selectedAccepted_, kind);
}

void QueueWindow::loadAccepted()
{
    if (selectedAccepted_ < 0) {
        tell(QStringLiteral("请重新选择记录!"));
        return;
    }
    emit loadRequested(selectedAccepted_);
}

void QueueWindow::setRoomBusy(bool busy)
{
    tell(station_.lists.setRoomBusy(busy));
    // The checks are reset from roomIdle, so they show the room's real state even when the change
    // fails.
    showRoomStatus();
}

void QueueWindow::showRoomStatus()
{
    const bool idle = station_.lists.roomIdle();
    idle_->setChecked(idle);
    busy_->setChecked(!idle);
}

void QueueWindow::chooseQueue(const QString& name)
{
    station_.lists.chooseQueue(name);
    // Saving the bounds also records the newly chosen queue as QueueLastChosen.
    saveBounds();
    refresh();
}

void QueueWindow::setLocked(bool locked)
{
    // Locking disables calls from the toolbar and, through callNext_, from the waiting menu.
    for (QAction* action : {callSelected_, repeat_, callNext_})
        action->setEnabled(!locked);
}

void QueueWindow::tell(const QString& message)
{
    // An empty message shows nothing, so operations with nothing to report stay silent.
    if (!message.isEmpty())
        QMessageBox::information(this, kTitle, message);
}

void QueueWindow::saveBounds()
{
    TSystemParams& params = station_.params;
    // A window slid off the left edge has a negative x; clamping to 0 makes it reopen on screen.
    writeInteger(params, keys::QueueWindowLeft, qMax(0, x()));
    writeInteger(params, keys::QueueWindowTop, y());
    writeInteger(params, keys::QueueWindowWidth, width());
    writeInteger(params, keys::QueueWindowHeight, height());
    // The accepted pane's height; value(1) gives 0 if the splitter has no second part.
    writeInteger(params, keys::QueueWindowSplitter, mainSplitter_->sizes().value(1));
    writeString(params, keys::QueueLastChosen, station_.lists.chosenQueue());
}

void QueueWindow::restoreBounds()
{
    TSystemParams& params = station_.params;
    // At least 400×300, so zero or missing stored values still give a usable window.
    setGeometry(readInteger(params, keys::QueueWindowLeft), readInteger(params, keys::QueueWindowTop),
        qMax(400, readInteger(params, keys::QueueWindowWidth)), qMax(300, readInteger(params, keys::QueueWindowHeight)));
    const int lower = qMax(60, readInteger(params, keys::QueueWindowSplitter));
    // The lower pane keeps at least 60 px and the upper at least 100: a height of 600 with 150
    // stored gives {450, 150}.
    mainSplitter_->setSizes({qMax(100, height() - lower), lower});
}

void QueueWindow::stickToEdge()
{
    if (!isVisible())
        return;
    // The pointer over the frame pulls a hidden window back to x = 0. Away from it, the window
    // slides off again, but not during a mouse press, a popup menu or a modal dialog.
    const bool under = frameGeometry().contains(QCursor::pos());
    if (under && x() < 0)
        move(0, y());
    else if (!under && x() >= 0 && QGuiApplication::mouseButtons() == Qt::NoButton && !QApplication::activePopupWidget()
             && !QApplication::activeModalWidget())
        move(2 - frameGeometry().width(), y());
}

void QueueWindow::moveSplitterDown()
{
    const bool down = splitterButton_->text() == QStringLiteral("↓");
    // ↓ leaves about 65 px below for the accepted list and ↑ gives it 300. At a height of 700, ↓
    // puts the split at 635. The arrow then flips.
    const int top = height() - (down ? 65 : 300);
    mainSplitter_->setSizes({qMax(0, top), qMax(0, mainSplitter_->height() - top)});
    splitterButton_->setText(down ? QStringLiteral("↑") : QStringLiteral("↓"));
}

void QueueWindow::closeEvent(QCloseEvent* event)
{
    // Geometry is stored on close, so restoreBounds can reuse it on the next open.
    saveBounds();
    QWidget::closeEvent(event);
}

void QueueWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    emit visibilityChanged(true);
}

void QueueWindow::hideEvent(QHideEvent* event)
{
    // All three timers stop while hidden; open() restarts those that are enabled.
    indicatorTimer_.stop();
    refreshTimer_.stop();
    edgeTimer_.stop();
    QWidget::hideEvent(event);
    emit visibilityChanged(false);
}

}  // namespace rezori
