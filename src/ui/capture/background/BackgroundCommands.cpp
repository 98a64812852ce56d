/*
 * Wires background capture into the main window. The constructor adds the switch box, the "后台图像"
 * tab, the buffer toolbar actions and the menu entries, and connects them to BackgroundCapture,
 * BackgroundList and StillCapture. The buffer viewer, the list window and the floating window are
 * each made on their first request and reused afterwards. showCaption is the one place that turns
 * the background state and the list window's state into the capture button's caption, font and
 * colour, the box's look, and the information window's visibility.
 */
#include "ui/capture/background/BackgroundCommands.h"

#include "capture/background/BackgroundKeys.h"
#include "capture/background/CaptureBuffer.h"
#include "capture/still/StillCapture.h"
#include "ui/capture/background/BackgroundImagesPage.h"
#include "ui/capture/background/BackgroundListWindow.h"
#include "ui/capture/background/CaptureBufferViewer.h"
#include "ui/capture/background/BackgroundInfoWindow.h"
#include "capture/still/StillKeys.h"
#include "workflow/capture/BackgroundCapture.h"
#include "workflow/capture/BackgroundList.h"
#include "workflow/capture/ExaminationIntake.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QMessageBox>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace rezori {

namespace {

// The check box's text is white when off; its own dark ground keeps it
// readable on a light toolbar.
const QString kSwitchOff = QStringLiteral("QCheckBox { color: white; font-weight: normal; background: #3A5F8F; padding: 2px 6px; }");
const QString kSwitchOn = QStringLiteral("QCheckBox { color: red; font-weight: bold; padding: 2px 6px; }");

}  // namespace

BackgroundCommands::BackgroundCommands(
    Window window, BackgroundCapture& background, BackgroundList& list, ExaminationIntake& intake)
    : QObject(&window.window), window_(window), background_(background), intake_(intake), list_(list)
{
    switchBox_ = new QCheckBox(QStringLiteral("启用后台采集"), &window_.toolbar);
    switchBox_->setObjectName(QStringLiteral("CB_HouTaiCap"));
    switchBox_->setStyleSheet(kSwitchOff);
    // insertWidget places the box just before the capture action. The box is always created; the
    // parameter only hides or shows its toolbar action.
    QAction* boxAction = window_.toolbar.insertWidget(&window_.captureAction, switchBox_);
    boxAction->setVisible(readBool(window_.params, keys::ShowBackgroundSwitch));
    info_ = new BackgroundInfoWindow(&window_.window);
    page_ = new BackgroundImagesPage(
        window_.params, background_, intake, window_.still.captureBufferFolder(), &window_.capturePages);
    window_.capturePages.addTab(page_, QStringLiteral("后台图像"));
    connect(page_, &BackgroundImagesPage::stripPageRequested, this, &BackgroundCommands::showStripPage);

    // Both buffer actions always exist. UseCaptureBuffer, read once here, only decides whether
    // they are visible.
    const bool useBuffer = readBool(window_.params, keys::UseCaptureBuffer);
    QAction* bufferCapture = window_.toolbar.addAction(QStringLiteral("后台采集"));
    bufferCapture->setObjectName(QStringLiteral("TB_HouTaiCapBuffer"));
    bufferCapture->setVisible(useBuffer);
    connect(bufferCapture, &QAction::triggered, &window_.still,
        [this] { window_.still.request(CaptureTrigger::ToolbarBuffer); });
    QAction* bufferImages = window_.toolbar.addAction(QStringLiteral("缓冲区图像"));
    bufferImages->setObjectName(QStringLiteral("TB_BufferImages"));
    bufferImages->setVisible(useBuffer);
    connect(bufferImages, &QAction::triggered, this, [this] { openBufferViewer(); });
    QAction* copyExamination = window_.operateMenu.addAction(QStringLiteral("将当前病人图像存入后台缓冲区"));
    copyExamination->setObjectName(QStringLiteral("N_CopyToHouTai"));
    connect(copyExamination, &QAction::triggered, this, &BackgroundCommands::copyExaminationToBuffer);
    QAction* listWindow = window_.operateMenu.addAction(QStringLiteral("后台采集列表"));
    listWindow->setObjectName(QStringLiteral("N_HouTaiList"));
    connect(listWindow, &QAction::triggered, this, [this] { openListWindow(); });
    QAction* floating = window_.debugMenu.addAction(QStringLiteral("新后台采集测试"));
    floating->setObjectName(QStringLiteral("N_NewHouTaiTest"));
    connect(floating, &QAction::triggered, this, [this] { openFloatingEntries(); });

    // The box drives background_ directly. showCaption later sets the box back to isOn(), and
    // setChecked with an unchanged state emits no toggled, so this does not loop.
    connect(switchBox_, &QCheckBox::toggled, &background_, &BackgroundCapture::setOn);
    connect(&background_, &BackgroundCapture::switched, this, &BackgroundCommands::showCaption);
    connect(&list_, &BackgroundList::openChanged, this, &BackgroundCommands::showCaption);
    // The info window's entry is refreshed on every change of the current entry, even while
    // hidden, so it is up to date when showCaption shows it.
    connect(&background_, &BackgroundCapture::currentChanged, this, [this] { info_->showEntry(background_.current()); });
}

void BackgroundCommands::showStripPage()
{
    window_.capturePages.setCurrentWidget(&window_.stripPage);
}

CaptureBufferViewer& BackgroundCommands::openBufferViewer()
{
    // Built once, over a CaptureBuffer for the still capture's buffer folder. Every later call
    // only reloads it, so files added since the last opening appear.
    if (!bufferViewer_) {
        bufferViewer_ = new CaptureBufferViewer(CaptureBuffer(window_.still.captureBufferFolder()), intake_, &window_.window);
        connect(bufferViewer_, &CaptureBufferViewer::stripPageRequested, this, &BackgroundCommands::showStripPage);
    }
    bufferViewer_->reload();
    bufferViewer_->show();
    bufferViewer_->raise();
    return *bufferViewer_;
}

void BackgroundCommands::copyExaminationToBuffer()
{
    const QString folder = intake_.examinationFolder();
    // With no examination folder nothing is copied; only the warning is shown.
    if (folder.isEmpty()) {
        QMessageBox::warning(&window_.window, QStringLiteral("复制图像到后台"), QString::fromUtf8(intake_messages::kNoExamination));
        return;
    }
    const CopyOutcome outcome = CaptureBuffer(window_.still.captureBufferFolder()).copyFolder(folder);
    // Any failed file stops here and reports the count; for example, 3 failures give "有 3 幅图像…".
    // The offer to open the viewer, with Yes as the default, comes only after a complete copy.
    if (!outcome.complete()) {
        QMessageBox::warning(&window_.window, QStringLiteral("复制图像到后台"),
            QStringLiteral("有 %1 幅图像没有复制到后台缓冲区!").arg(outcome.failed.size()));
        return;
    }
    if (QMessageBox::question(&window_.window, QStringLiteral("复制图像到后台"),
            QStringLiteral("　　当前病人图像已全部复制到后台缓冲区中，您\r\n\r\n可以在另一病例中使用缓冲区中的图像！\r\n"
                           "　　\r\n　　现在要打开缓冲区图像查看吗？\r\n\r\n【是】打开查看缓冲区图像。\r\n\r\n【否】返回。"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
        == QMessageBox::Yes)
        openBufferViewer();
}

BackgroundListWindow& BackgroundCommands::openListWindow()
{
    if (!listWindow_) {
        // Made once. Its handOverChanged, like the list's openChanged, reruns showCaption.
        listWindow_ = new BackgroundListWindow(window_.params, list_, window_.still, intake_, &window_.window);
        connect(listWindow_, &BackgroundListWindow::stripPageRequested, this, &BackgroundCommands::showStripPage);
        connect(listWindow_, &BackgroundListWindow::handOverChanged, this, &BackgroundCommands::showCaption);
    }
    listWindow_->show();
    listWindow_->raise();
    return *listWindow_;
}

QWidget& BackgroundCommands::openFloatingEntries()
{
    if (!floatingEntries_) {
        floatingEntries_ = new QWidget(&window_.window, Qt::Tool);
        floatingEntries_->setObjectName(QStringLiteral("NewHouTaiForm"));
        floatingEntries_->setWindowTitle(QStringLiteral("新后台采集图像"));
        floatingEntries_->resize(720, 520);
        auto* layout = new QVBoxLayout(floatingEntries_);
        // A second BackgroundImagesPage over the same background_, in a tool window. The page does
        // not fill itself on construction, so refresh is called once here; after that it follows
        // entriesChanged.
        auto* page = new BackgroundImagesPage(
            window_.params, background_, intake_, window_.still.captureBufferFolder(), floatingEntries_);
        layout->addWidget(page);
        connect(page, &BackgroundImagesPage::stripPageRequested, this, &BackgroundCommands::showStripPage);
        page->refresh();
    }
    floatingEntries_->show();
    floatingEntries_->raise();
    return *floatingEntries_;
}

void BackgroundCommands::showCaption()
{
    const bool on = background_.isOn();
    // With "FootSwichHouTai" the open background list window takes the
    // main button's requests, and the button says so.
    const bool toListWindow = !on && list_.isOpen() && readBool(window_.params, keys::FootSwitchToBackground);
    // Caption cases: when on, "后台采集". When off, with the list window open and
    // FootSwitchToBackground set, also "后台采集". Otherwise "前台采集". Only the on state is bold at 14
    // points and red; the other two are 12 points and black.
    window_.captureAction.setText(on || toListWindow ? QStringLiteral("后台采集") : QStringLiteral("前台采集"));
    switchBox_->setChecked(on);
    switchBox_->setStyleSheet(on ? kSwitchOn : kSwitchOff);
    QFont font = window_.captureAction.font();
    font.setBold(on);
    font.setPointSize(on ? 14 : 12);
    window_.captureAction.setFont(font);
    // widgetForAction gives null when the action has no toolbar widget; then only the action's
    // font changes.
    if (QWidget* button = window_.toolbar.widgetForAction(&window_.captureAction))
        button->setStyleSheet(on ? QStringLiteral("color: red;") : QStringLiteral("color: black;"));
    // While on, the info window shows the current entry and is raised; turning off hides it.
    if (on) {
        info_->showEntry(background_.current());
        info_->show();
        info_->raise();
    } else {
        info_->hide();
    }
}

}  // namespace rezori
