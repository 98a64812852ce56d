/*
 * Shows BackgroundList as a table in a frameless window at the top of the screen and passes the
 * user's choices back to it. The day buttons and room combo set the list's filter, selecting a row
 * chooses it, and the buttons and menu call the list's operations. The list's changed signal makes
 * showRows rebuild the whole model, so the window keeps no row data of its own. Showing the window
 * opens the list and closing it closes the list. Entering and leaving the window slide it down or
 * up.
 */
#include "ui/capture/background/BackgroundListWindow.h"

#include "capture/background/BackgroundKeys.h"
#include "capture/still/StillCapture.h"
#include "capture/still/StillKeys.h"
#include "workflow/capture/BackgroundList.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

namespace rezori {

namespace {

// The last item of the room combo. Choosing it passes an empty room to the list, which clears the
// room filter.
const QString kAllRooms = QStringLiteral("所有站点");

struct DayChoice {
    const char* text;
    BackgroundDay day;
};
// The index matches each radio button's id in the group, so the idClicked handler maps id i
// straight to kDays[i].day.
const DayChoice kDays[] = {
    {"今天", BackgroundDay::Today},
    {"昨天", BackgroundDay::Yesterday},
    {"前天", BackgroundDay::DayBefore},
};

// The column order must match the order in which showRows appends each row's values.
const char* const kTitles[] = {"超声号", "排号状态", "已采图像", "检查时间", "站点", "图像路径"};

}  // namespace

BackgroundListWindow::BackgroundListWindow(
    TSystemParams& params, BackgroundList& list, StillCapture& still, ExaminationIntake& intake, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      params_(params), list_(list), still_(still), intake_(intake)
{
    setObjectName(QStringLiteral("HouTaiListForm"));
    setWindowTitle(QStringLiteral("后台采集"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#HouTaiListForm { background: #DDE6F2; border: 1px solid navy; }"));
    resize(620, 300);
    auto* column = new QVBoxLayout(this);

    auto* filters = new QHBoxLayout;
    auto* dayGroup = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        days_[i] = new QRadioButton(QString::fromUtf8(kDays[i].text), this);
        dayGroup->addButton(days_[i], i);
        filters->addWidget(days_[i]);
    }
    // Checking a button from code emits no idClicked, so this only marks the button and does not
    // call setDay.
    days_[0]->setChecked(true);
    filters->addWidget(new QLabel(QStringLiteral("站点名称:"), this));
    room_ = new QComboBox(this);
    room_->setObjectName(QStringLiteral("cb_listRoom"));
    filters->addWidget(room_, 1);
    auto* refresh = new QPushButton(QStringLiteral("刷新"), this);
    filters->addWidget(refresh);
    column->addLayout(filters);

    model_ = new QStandardItemModel(0, int(std::size(kTitles)), this);
    rows_ = new QTableView(this);
    rows_->setObjectName(QStringLiteral("HouTaiGrid"));
    rows_->setModel(model_);
    rows_->setSelectionBehavior(QAbstractItemView::SelectRows);
    rows_->setSelectionMode(QAbstractItemView::SingleSelection);
    rows_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rows_->verticalHeader()->hide();
    rows_->setContextMenuPolicy(Qt::CustomContextMenu);
    column->addWidget(rows_, 1);
    bottomLine_ = new QLabel(this);
    bottomLine_->setObjectName(QStringLiteral("L_HouTaiBottom"));
    column->addWidget(bottomLine_);

    auto* buttons = new QHBoxLayout;
    capture_ = new QPushButton(QStringLiteral("后台采集"), this);
    capture_->setObjectName(QStringLiteral("Btn_HouTaiCap"));
    quickNew_ = new QPushButton(QStringLiteral("快速新建"), this);
    quickNew_->setObjectName(QStringLiteral("Btn_QuickNew"));
    // Visibility comes from the stored setting. A double click on a heading flips it through
    // toggleQuickNew, which writes the new value back.
    quickNew_->setVisible(readBool(params_, keys::QuickNewShown));
    load_ = new QPushButton(QStringLiteral("载入图像"), this);
    load_->setObjectName(QStringLiteral("Btn_LoadImages"));
    for (QPushButton* button : {capture_, quickNew_, load_})
        buttons->addWidget(button);
    column->addLayout(buttons);
    mainButton_ = new QCheckBox(QStringLiteral("启用主界面的“采集图像”按钮作为后台采集用"), this);
    mainButton_->setChecked(readBool(params_, keys::FootSwitchToBackground));
    earliest_ = new QCheckBox(QStringLiteral("移动到前台时自动取最早(超声号最小)的一个"), this);
    earliest_->setChecked(readBool(params_, keys::LoadEarliestRow));
    column->addWidget(mainButton_);
    column->addWidget(earliest_);

    connect(dayGroup, &QButtonGroup::idClicked, this, [this](int i) { list_.setDay(kDays[i].day); });
    // This also fires while the combo is refilled, so showEvent blocks it during the refill and
    // calls setRoom once itself.
    connect(room_, &QComboBox::currentTextChanged, this,
        [this](const QString& room) { list_.setRoom(room == kAllRooms ? QString() : room); });
    connect(refresh, &QPushButton::clicked, &list_, &BackgroundList::refresh);
    // showRows clears and re-selects rows, which changes the current row. The showingRows_ guard
    // stops those changes from being sent back to the list as choices.
    connect(rows_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& index) {
        if (!showingRows_)
            list_.choose(index.row());
    });
    connect(rows_, &QWidget::customContextMenuRequested, this, &BackgroundListWindow::listMenu);
    // A double click on any column heading shows or hides the 快速新建 button.
    connect(rows_->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, &BackgroundListWindow::toggleQuickNew);
    // The button does not capture by itself. It sends a capture request to StillCapture marked as
    // coming from this window.
    connect(capture_, &QPushButton::clicked, &still_, [this] { still_.request(CaptureTrigger::ListWindow); });
    connect(quickNew_, &QPushButton::clicked, this, &BackgroundListWindow::quickNew);
    connect(load_, &QPushButton::clicked, this, &BackgroundListWindow::loadImages);
    // The setting is written before handOverChanged is emitted, so listeners read the new value.
    connect(mainButton_, &QCheckBox::toggled, this, [this](bool on) {
        writeBool(params_, keys::FootSwitchToBackground, on);
        emit handOverChanged();
    });
    connect(earliest_, &QCheckBox::toggled, this, [this](bool on) { writeBool(params_, keys::LoadEarliestRow, on); });
    // Every change in the list rebuilds the table.
    connect(&list_, &BackgroundList::changed, this, &BackgroundListWindow::showRows);
}

void BackgroundListWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // clear, addItems and setCurrentText would each emit currentTextChanged. With the signal
    // blocked, only the single setRoom call below applies the final room.
    const QSignalBlocker blocker(room_);
    room_->clear();
    room_->addItems(list_.rooms());
    room_->addItem(kAllRooms);
    // If the own room is not listed, the combo keeps its current item. After addItems that is the
    // first room, or 所有站点 when there are no rooms.
    room_->setCurrentText(list_.ownRoom());
    list_.setRoom(room_->currentText() == kAllRooms ? QString() : room_->currentText());
    list_.setOpen(true);
    // Centres the window across the available area with its top at the available top. With 1920
    // available pixels starting at x=0 and a width of 620, x becomes 650.
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center().x() - width() / 2, screen->availableGeometry().top());
}

void BackgroundListWindow::closeEvent(QCloseEvent* event)
{
    list_.setOpen(false);
    QWidget::closeEvent(event);
}

void BackgroundListWindow::enterEvent(QEnterEvent*)
{
    // Slides the window back down so all of it is visible while the cursor is over it.
    if (const QScreen* screen = this->screen())
        move(x(), screen->availableGeometry().top());
}

void BackgroundListWindow::leaveEvent(QEvent*)
{
    // A held button or an open popup, such as the context menu or the combo's list, takes the
    // pointer out of the window. In that case the window does not slide up.
    if (QApplication::mouseButtons() != Qt::NoButton || QApplication::activePopupWidget())
        return;
    // Leaves only kVisibleWhenUp pixels on screen. With the top at 0 and a height of 300, y
    // becomes -273.
    if (const QScreen* screen = this->screen())
        move(x(), screen->availableGeometry().top() - height() + kVisibleWhenUp);
}

void BackgroundListWindow::showRows()
{
    // Set before the model is cleared, because clearing and setCurrentIndex below both move the
    // current row.
    showingRows_ = true;
    model_->setRowCount(0);
    QStringList titles;
    for (const char* title : kTitles)
        titles << QString::fromUtf8(title);
    model_->setHorizontalHeaderLabels(titles);
    for (const BackgroundListRow& row : list_.rows()) {
        QList<QStandardItem*> items;
        // The values go in kTitles order. The image count stays numeric in the display role.
        for (const QVariant& value : {QVariant(row.number), QVariant(row.state), QVariant(row.imageCount),
                 QVariant(row.date.toString(QStringLiteral("yyyy-MM-dd"))), QVariant(row.room), QVariant(row.folder)}) {
            auto* item = new QStandardItem;
            item->setData(value, Qt::DisplayRole);
            items << item;
        }
        model_->appendRow(items);
    }
    const std::optional<BackgroundListRow> chosen = list_.chosen();
    if (chosen) {
        // Finds the chosen row among the listed rows by its lid, which gives its position in the
        // table.
        const auto at = std::find_if(list_.rows().begin(), list_.rows().end(),
            [&chosen](const BackgroundListRow& row) { return row.lid == chosen->lid; });
        rows_->setCurrentIndex(model_->index(int(at - list_.rows().begin()), 0));
    }
    // For example, number T0012 with 3 images reads " 〖后台采集〗--->临时编号: T0012  已采集:  3". The line is
    // blank when no row is chosen.
    bottomLine_->setText(chosen ? QStringLiteral(" 〖后台采集〗--->临时编号: ") + chosen->number
                                      + QStringLiteral("  已采集:  ") + QString::number(chosen->imageCount)
                                : QString());
    // The list decides whether capture is possible. Loading needs a chosen row.
    capture_->setEnabled(list_.canCapture());
    load_->setEnabled(chosen.has_value());
    showingRows_ = false;
}

void BackgroundListWindow::tell(const QString& message)
{
    // Empty text means there is nothing to report, so no box is shown.
    if (!message.isEmpty())
        QMessageBox::warning(this, QStringLiteral("后台采集"), message);
}

void BackgroundListWindow::quickNew()
{
    tell(list_.quickNew());
}

void BackgroundListWindow::loadImages()
{
    // The strip page is requested whatever loadIntoExamination returns, even after a warning has
    // been shown.
    tell(list_.loadIntoExamination(intake_));
    emit stripPageRequested();
}

void BackgroundListWindow::clearListed()
{
    // Defaults to No. The count in the question is the number of rows listed under the current
    // filter.
    if (QMessageBox::question(this, QStringLiteral("清空"),
            QStringLiteral("确定要从列表中删除所列的 %1 条记录吗？\n图像文件夹保留在磁盘上。").arg(list_.rows().size()),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes)
        tell(list_.clearListed());
}

void BackgroundListWindow::removeChosen()
{
    // Without a chosen row nothing is asked and nothing is removed.
    const std::optional<BackgroundListRow> chosen = list_.chosen();
    if (chosen
        && QMessageBox::question(this, QStringLiteral("删除"),
               QStringLiteral("确定要从列表中删除 %1 吗？\n图像文件夹保留在磁盘上。").arg(chosen->number),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            == QMessageBox::Yes)
        tell(list_.removeChosen());
}

void BackgroundListWindow::openChosenFolder()
{
    // The list returns an empty path when there is no usable folder, and the user is told so
    // instead.
    const QString folder = list_.chosenLocalFolder();
    if (folder.isEmpty())
        tell(QStringLiteral("图像文件夹不存在或不在图像存储路径下!"));
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

void BackgroundListWindow::toggleQuickNew()
{
    // The button's current visibility serves as the state. Saving it makes the next window start
    // the same way.
    const bool shown = !quickNew_->isVisible();
    quickNew_->setVisible(shown);
    writeBool(params_, keys::QuickNewShown, shown);
}

void BackgroundListWindow::listMenu(const QPoint& at)
{
    QMenu menu(this);
    QAction* clear = menu.addAction(QStringLiteral("清空"));
    QAction* remove = menu.addAction(QStringLiteral("删除"));
    QAction* open = menu.addAction(QStringLiteral("查看图像"));
    // Removing and opening need a chosen row, but clearing is always offered.
    remove->setEnabled(list_.chosen().has_value());
    open->setEnabled(list_.chosen().has_value());
    // The position arrives in viewport coordinates, hence the viewport's mapping. exec blocks
    // until the menu closes, and a dismissed menu returns null, which matches no action.
    QAction* picked = menu.exec(rows_->viewport()->mapToGlobal(at));
    if (picked == clear)
        clearListed();
    else if (picked == remove)
        removeChosen();
    else if (picked == open)
        openChosenFolder();
}

}  // namespace rezori
