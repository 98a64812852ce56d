#pragma once

#include <QObject>
#include <QPointer>
#include <array>

class QAction;
class QMenu;
class QStatusBar;
class QToolButton;
class QWidget;

namespace rezori {

class CaptureDeviceLayer;
class FullScreenVideo;
class VideoPanel;
struct TLoginQX;

// The main window's commands of the live video: the video panel's context
// menu ("视频设置", "全屏", "冻结/解冻视频" and the card entries), "视频设置"
// in the settings menu, "冻结" and "解冻" in the operations menu, the
// status bar's port buttons, the VT-133 entries of the debug menu, and the
// full-screen picture.
class VideoCommands : public QObject {
    Q_OBJECT

public:
    struct Window {
        QWidget& window;
        VideoPanel& panel;
        QMenu& operateMenu;
        QMenu& settingsMenu;
        QMenu& debugMenu;
        QStatusBar& statusBar;
        TLoginQX& login;
    };

    VideoCommands(CaptureDeviceLayer& layer, Window window);
    ~VideoCommands() override;

    void showSettings();
    void toggleFreeze();
    void toggleFullScreen();
    // A card entry: stores the kind for the next start (needs B_SysSetup).
    void chooseCard(int number);

private:
    QAction* addAction(QMenu& menu, const QString& text, const char* objectName);
    bool checkRight(bool granted);
    void buildPanelMenu();
    void buildPortButtons();
    void refresh();
    void showFullScreen(bool fullScreen);

    CaptureDeviceLayer& layer_;
    Window window_;
    QAction* panelFreeze_ = nullptr;
    QList<QAction*> cardActions_;
    std::array<QToolButton*, 3> portButtons_ {};
    QPointer<FullScreenVideo> fullScreen_;
};

}  // namespace rezori
