#pragma once

#include "capture/FrameGrab.h"
#include "capture/still/CaptureRouting.h"
#include "capture/triggers/CaptureTriggerSources.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QStatusBar;
class QTabWidget;
class QToolBar;
class QWidget;

namespace rezori {

class BackgroundCapture;
class BackgroundCommands;
class BackgroundList;
class BackgroundDialogs;
class CaptureBeep;
class ExaminationCaptureDestination;
class ExaminationIntake;
class RecordCommands;
class StillCapture;
class StripAndSlots;
class TSystemParams;

// The main window's still capture: the toolbar button "前台采集" and the
// triggers that press it (the capture hot key, the foot switch, the
// joystick), background capture, what a capture does to the strip, the
// report slots and the pages, the strip counter and the foot switch lamp of the status bar, and
// the strip and slots following the open examination.
class CaptureCommands : public QObject {
    Q_OBJECT

public:
    struct Window {
        QWidget& window;
        QToolBar& toolbar;
        QMenu& operateMenu;
        QMenu& debugMenu;
        QStatusBar& statusBar;
        QTabWidget& capturePages;
        QWidget& stripPage;  // "已采图像"
        RecordCommands& record;
        TSystemParams& params;
        QString programDirectory;  // with a trailing separator
    };
    CaptureCommands(Window window, StripAndSlots& content, std::function<FrameGrab()> grab,
        CaptureTriggerSources sources);
    ~CaptureCommands() override;

    QAction& captureAction() { return *captureAction_; }
    StillCapture& stillCapture() { return *still_; }
    FootSwitch& footSwitch() { return *footSwitch_; }
    BackgroundCapture& background() { return *background_; }
    BackgroundList& backgroundList() { return *list_; }
    BackgroundCommands& backgroundCommands() { return *backgroundCommands_; }
    ExaminationIntake& intake() { return *intake_; }

    // Opens the foot switch's port and starts polling the joystick, as
    // configured.
    void startTriggers();

private:
    void examinationRefreshed();
    void captured(const QString& path, const QImage& image, CaptureRoute route, CaptureTrigger trigger);
    void refused(const QString& message);
    void joystickAction(JoystickAction action);
    void showCount();

    Window window_;
    StripAndSlots& content_;
    std::unique_ptr<BackgroundDialogs> backgroundDialogs_;
    BackgroundCapture* background_ = nullptr;
    BackgroundList* list_ = nullptr;
    std::unique_ptr<ExaminationCaptureDestination> destination_;
    std::unique_ptr<ExaminationIntake> intake_;
    BackgroundCommands* backgroundCommands_ = nullptr;
    StillCapture* still_ = nullptr;
    CaptureBeep* beep_ = nullptr;
    FootSwitch* footSwitch_ = nullptr;
    Joystick* joystick_ = nullptr;
    QAction* captureAction_ = nullptr;
    QLabel* countPane_ = nullptr;
    QLabel* footSwitchLamp_ = nullptr;
    QString loadedFolder_;
};

}  // namespace rezori
