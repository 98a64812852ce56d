/*
 * Puts the video commands into the main window's menus, the video panel's actions and the status
 * bar, and keeps them in step with the capture device layer. Each command calls into layer_:
 * settings, freeze, full screen, VT-133 scaling, port re-apply and the card for the next start.
 * refresh runs on each stateChanged to update the freeze caption and tick the port button, and
 * showFullScreen opens or closes the full-screen window when fullScreenChanged fires.
 */
#include "ui/capture/VideoCommands.h"

#include "capture/CaptureDeviceLayer.h"
#include "capture/CardKind.h"
#include "capture/VideoPorts.h"
#include "core/Error.h"
#include "core/log/DailyLog.h"
#include "core/users/LoginRights.h"
#include "ui/capture/FullScreenVideo.h"
#include "ui/capture/VideoPanel.h"
#include "ui/capture/settings/VideoSettingsDialog.h"

#include <QAction>
#include <QMenu>
#include <QMessageBox>
#include <QStatusBar>
#include <QToolButton>

namespace rezori {

namespace {

// The status bar's port buttons re-apply the VT card's settings with the
// port for this once; the choice is not stored.
struct PortButton {
    // Caption on the status bar button, and its object name.
    const char* text;
    const char* objectName;
};
// The index here is the port number passed to reapply: AV1 is 0, AV2 is 1, S_Video is 2.
const PortButton kPortButtons[] = {
    {"AV1", "SB_PortAv1"},
    {"AV2", "SB_PortAv2"},
    {"S_Video", "SB_PortSVideo"},
};

}  // namespace

VideoCommands::VideoCommands(CaptureDeviceLayer& layer, Window window)
    : QObject(&window.window), layer_(layer), window_(window)
{
    buildPanelMenu();

    connect(addAction(window_.settingsMenu, QStringLiteral("视频设置"), "N_VideoSettings"), &QAction::triggered, this,
        &VideoCommands::showSettings);
    // Both "冻结" and "解冻" toggle, so either item flips the freeze whatever its text says.
    connect(addAction(window_.operateMenu, QStringLiteral("冻结"), "N_Freeze"), &QAction::triggered, this,
        &VideoCommands::toggleFreeze);
    connect(addAction(window_.operateMenu, QStringLiteral("解冻"), "N_Unfreeze"), &QAction::triggered, this,
        &VideoCommands::toggleFreeze);

    QAction* native = addAction(window_.debugMenu, QStringLiteral("vt-133原始大小"), "N_Vt133NativeSize");
    QAction* stretch = addAction(window_.debugMenu, QStringLiteral("vt-133-缩放到窗口"), "N_Vt133Stretch");
    // The two scaling items work only with the VT-133 card.
    const bool vt133 = layer_.kind() == CardKind::Vt133;
    native->setEnabled(vt133);
    stretch->setEnabled(vt133);
    connect(native, &QAction::triggered, this, [this] { layer_.setStretchesPicture(false); });
    connect(stretch, &QAction::triggered, this, [this] { layer_.setStretchesPicture(true); });

    buildPortButtons();

    // Double clicks only enter full screen here; the full-screen window's own double click leaves
    // it.
    connect(&window_.panel, &VideoPanel::doubleClicked, this, [this] {
        if (!layer_.isFullScreen())
            layer_.doubleClickFullScreen();
    });
    connect(&layer_, &CaptureDeviceLayer::fullScreenChanged, this, &VideoCommands::showFullScreen);
    connect(&layer_, &CaptureDeviceLayer::stateChanged, this, &VideoCommands::refresh);
    // Sets the freeze caption and port tick before the first state change.
    refresh();
}

VideoCommands::~VideoCommands()
{
    // fullScreen_ is a QPointer, so a window already deleted on close leaves null here.
    delete fullScreen_.data();
}

QAction* VideoCommands::addAction(QMenu& menu, const QString& text, const char* objectName)
{
    QAction* action = menu.addAction(text);
    action->setObjectName(QString::fromLatin1(objectName));
    return action;
}

bool VideoCommands::checkRight(bool granted)
{
    // The message shows only on refusal; the flag is returned unchanged.
    if (!granted)
        QMessageBox::information(
            &window_.window, QStringLiteral("权限管理"), QStringLiteral("    您没有权限来执行此操作！"));
    return granted;
}

void VideoCommands::buildPanelMenu()
{
    VideoPanel& panel = window_.panel;
    auto add = [this, &panel](const QString& text, const char* objectName) {
        // The actions belong to the panel.
        auto* action = new QAction(text, &panel);
        action->setObjectName(QString::fromLatin1(objectName));
        panel.addAction(action);
        return action;
    };
    connect(add(QStringLiteral("视频设置"), "PM_VideoSettings"), &QAction::triggered, this,
        &VideoCommands::showSettings);
    connect(add(QStringLiteral("全屏"), "PM_FullScreen"), &QAction::triggered, this,
        &VideoCommands::toggleFullScreen);
    panelFreeze_ = add(QStringLiteral("冻结"), "PM_FreezeVideo");
    connect(panelFreeze_, &QAction::triggered, this, &VideoCommands::toggleFreeze);
    add(QString(), "PM_Separator")->setSeparator(true);

    for (const CardKindInfo& info : cardKinds()) {
        QAction* action = add(QString::fromUtf8(info.menuText), info.menuObjectName);
        action->setCheckable(true);
        // The item of the card now in use starts ticked.
        action->setChecked(layer_.kind() == info.kind);
        const int number = int(info.kind);
        // The card kind's number is passed on, for chooseCard to turn back into a kind.
        connect(action, &QAction::triggered, this, [this, number] { chooseCard(number); });
        cardActions_.append(action);
    }
    // Shown with the others; it selects nothing.
    add(QString::fromUtf8(kUnusedCardMenuText), kUnusedCardMenuObjectName);
}

void VideoCommands::buildPortButtons()
{
    // The port buttons work only with the VT card.
    const bool vt = layer_.kind() == CardKind::Vt;
    for (int port = 0; port < int(portButtons_.size()); ++port) {
        auto* button = new QToolButton(&window_.window);
        button->setText(QString::fromLatin1(kPortButtons[port].text));
        button->setObjectName(QString::fromLatin1(kPortButtons[port].objectName));
        button->setCheckable(true);
        // Auto-exclusive, so ticking one port unticks the others.
        button->setAutoExclusive(true);
        button->setAutoRaise(true);
        button->setEnabled(vt);
        connect(button, &QToolButton::clicked, this, [this, port] { layer_.reapply(port); });
        window_.statusBar.addPermanentWidget(button);
        portButtons_[port] = button;
    }
}

void VideoCommands::refresh()
{
    panelFreeze_->setText(layer_.freezeCaption());
    // The tick is set only for the VT card with a device whose state is 1.
    if (layer_.kind() == CardKind::Vt && layer_.device() && layer_.state() == 1) {
        // Tick the button of the port the card is on.
        const int input = layer_.device()->currentInput();
        const QStringList names = layer_.device()->inputs();
        // A port is ticked when inputForPort maps it to the card's current input.
        for (int port = 0; port < int(portButtons_.size()); ++port)
            if (inputForPort(vtPorts(), port, names) == input)
                portButtons_[port]->setChecked(true);
    }
}

void VideoCommands::showSettings()
{
    if (!checkRight(window_.login.B_SysSetup))
        return;
    showVideoSettings(layer_, window_.login.B_SysSetup, &window_.window);
}

void VideoCommands::toggleFreeze()
{
    layer_.toggleFreeze();
    WriteLog(QStringLiteral("视频"), layer_.isFrozen() ? QStringLiteral("冻结视频") : QStringLiteral("解冻视频"));
}

void VideoCommands::toggleFullScreen()
{
    layer_.setFullScreen(!layer_.isFullScreen());
}

void VideoCommands::showFullScreen(bool fullScreen)
{
    if (!fullScreen) {
        if (fullScreen_)
            fullScreen_->close();
        return;
    }
    // An existing window is reused rather than opened twice.
    if (!fullScreen_)
        fullScreen_ = new FullScreenVideo(layer_, &window_.window);
    fullScreen_->showFullScreen();
    fullScreen_->activateWindow();
}

void VideoCommands::chooseCard(int number)
{
    // The click has just toggled its item, so the ticks are reset to the running card by index; a
    // new choice applies only at the next start.
    for (QAction* action : cardActions_)
        action->setChecked(layer_.kind() && int(*layer_.kind()) == cardActions_.indexOf(action));
    // The rights check comes after re-ticking, so a refused click leaves the ticks right.
    if (!checkRight(window_.login.B_SysSetup))
        return;
    const std::optional<CardKind> kind = cardKindFromNumber(number);
    // A number with no card kind is ignored.
    if (!kind)
        return;
    try {
        // If storing fails the error's message is shown and nothing is logged.
        storeCardKindForNextStart(layer_.params(), *kind);
    } catch (const Error& e) {
        QMessageBox::critical(&window_.window, QString::fromUtf8(kCardChosenTitle), e.message());
        return;
    }
    WriteLog(QStringLiteral("视频"), QStringLiteral("下次启动使用：") + QString::fromUtf8(cardKindInfo(*kind).cardName));
    // The warning tells the user that the choice takes effect at the next start.
    QMessageBox::warning(&window_.window, QString::fromUtf8(kCardChosenTitle), QString::fromUtf8(kCardChosenText));
}

}  // namespace rezori
