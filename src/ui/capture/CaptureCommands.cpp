/*
 * Wires the main window's still capture. It builds the background capture, background list,
 * capture destination and intake over one strip-and-slots content, then a StillCapture that every
 * trigger feeds with its own CaptureTrigger tag: the toolbar button, the foot switch, the joystick
 * and the background list window. StillCapture answers with requested, captured or refused, and
 * captured sends each result on by its CaptureRoute to the strip, the record, or one of the
 * background objects. examinationRefreshed keeps the button's enabled state and the strip's folder
 * in step with the open examination.
 */
#include "ui/capture/CaptureCommands.h"

#include "capture/still/CaptureBeep.h"
#include "capture/still/StillCapture.h"
#include "capture/still/StillKeys.h"
#include "capture/strip/StripAndSlots.h"
#include "capture/strip/StripKeys.h"
#include "core/config/SystemParams.h"
#include "core/log/DailyLog.h"
#include "record/ExaminationRecord.h"
#include "workflow/capture/BackgroundCapture.h"
#include "workflow/capture/BackgroundList.h"
#include "workflow/capture/ExaminationCaptureDestination.h"
#include "workflow/capture/ExaminationIntake.h"
#include "workflow/capture/StripFiling.h"
#include "ui/capture/background/BackgroundCommands.h"
#include "ui/capture/background/BackgroundDialogs.h"
#include "ui/record/RecordCommands.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <algorithm>

namespace rezori {

// The member initializers run in declaration order, which matches this list. destination_ takes
// background_ and list_, so both must already exist when it is built; backgroundDialogs_ likewise
// comes before background_, which is given it.
CaptureCommands::CaptureCommands(
    Window window, StripAndSlots& content, std::function<FrameGrab()> grab, CaptureTriggerSources sources)
    : QObject(&window.window), window_(std::move(window)), content_(content),
      backgroundDialogs_(std::make_unique<BackgroundDialogs>(window_.window)),
      background_(new BackgroundCapture(window_.params, window_.record.room(), *backgroundDialogs_, this)),
      list_(new BackgroundList(window_.params, window_.record.room(), this)),
      destination_(std::make_unique<ExaminationCaptureDestination>(
          window_.params, window_.record.room(), content, *background_, *list_)),
      intake_(std::make_unique<ExaminationIntake>(window_.record.room(), content))
{
    still_ = new StillCapture(window_.params, *destination_, std::move(grab), window_.programDirectory, this);
    beep_ = new CaptureBeep(window_.params, window_.programDirectory, this);
    // The beep is given as a callback, so StillCapture decides when a capture sounds without
    // knowing CaptureBeep.
    still_->setBeep([this] { beep_->play(); });
    // Neither trigger opens anything here; both wait for startTriggers.
    footSwitch_ = new FootSwitch(window_.params, std::move(sources.footSwitch), {}, this);
    joystick_ = new Joystick(window_.params, std::move(sources.joystick), {}, this);

    captureAction_ = window_.toolbar.addAction(QStringLiteral("前台采集"));
    captureAction_->setObjectName(QStringLiteral("TB_CapImage"));
    // Stays disabled until examinationRefreshed finds an open examination.
    captureAction_->setEnabled(false);
    connect(captureAction_, &QAction::triggered, still_, [this] { still_->request(CaptureTrigger::Toolbar); });
    // BackgroundCommands gets the same StillCapture and capture button, so its requests and the
    // toolbar's go through one capture object.
    backgroundCommands_ = new BackgroundCommands(
        {window_.window, window_.toolbar, window_.operateMenu, window_.debugMenu, *captureAction_,
            window_.capturePages, window_.stripPage, window_.params, *still_},
        *background_, *list_, *intake_);

    countPane_ = new QLabel(&window_.window);
    countPane_->setObjectName(QStringLiteral("Lbl_ImageCount"));
    footSwitchLamp_ = new QLabel(QStringLiteral("脚踏"), &window_.window);
    footSwitchLamp_->setObjectName(QStringLiteral("Lbl_FootSwitch"));
    footSwitchLamp_->setToolTip(QStringLiteral("脚踏开关串口"));
    // Hidden until the foot switch first sends lampChanged.
    footSwitchLamp_->setVisible(false);
    window_.statusBar.addWidget(countPane_);
    window_.statusBar.addWidget(footSwitchLamp_);
    // Shows the count at once rather than waiting for the strip's first reset or added signal.
    showCount();

    // Step one of every request, whatever becomes of it: the examination has
    // changed.
    connect(still_, &StillCapture::requested, this, [this] {
        // With no record loaded there is nothing to mark and the request still goes on.
        if (ExaminationRecord* record = window_.record.record())
            record->markChanged();
    });
    // Edits to the strip or the slots mark the examination as changed too.
    connect(&content_, &StripAndSlots::changed, this, [this] {
        if (ExaminationRecord* record = window_.record.record())
            record->markChanged();
    });
    // Direct, so that the strip counts the capture before the next waiting
    // request is routed.
    connect(still_, &StillCapture::captured, this, &CaptureCommands::captured, Qt::DirectConnection);
    connect(still_, &StillCapture::refused, this, [this](const QString& message) { refused(message); });
    // The background list window takes the request as if its own button
    // were pressed.
    connect(still_, &StillCapture::backgroundWindowCaptureRequested, still_,
        [this] { still_->request(CaptureTrigger::ListWindow); });

    connect(footSwitch_, &FootSwitch::pressed, still_, [this] { still_->request(CaptureTrigger::FootSwitch); });
    connect(footSwitch_, &FootSwitch::lampChanged, this, [this](bool open) {
        footSwitchLamp_->setVisible(true);
        // Green while the port is open, gray otherwise.
        footSwitchLamp_->setStyleSheet(open ? QStringLiteral("color: green;") : QStringLiteral("color: gray;"));
    });
    connect(footSwitch_, &FootSwitch::failed, this, [this](const QString& message) {
        QMessageBox::warning(&window_.window, QStringLiteral("采集图像"), message);
    });
    connect(joystick_, &Joystick::actionRequested, this, &CaptureCommands::joystickAction);

    // The count follows only reset and added.
    connect(&content_.strip(), &ImageStrip::reset, this, &CaptureCommands::showCount);
    connect(&content_.strip(), &ImageStrip::added, this, &CaptureCommands::showCount);
    connect(&window_.record, &RecordCommands::refreshed, this, &CaptureCommands::examinationRefreshed);
}

CaptureCommands::~CaptureCommands() = default;

// Kept apart from the constructor so that the caller chooses when the ports open.
void CaptureCommands::startTriggers()
{
    footSwitch_->start();
    joystick_->start();
}

void CaptureCommands::examinationRefreshed()
{
    const ExaminationRecord* record = window_.record.record();
    // Capture is allowed only with a record whose examination is open.
    const bool open = record && record->examination().isOpen();
    captureAction_->setEnabled(open);
    if (!open) {
        // Clearing only when the strip has a folder avoids clearing an empty strip on every
        // refresh.
        if (!content_.strip().folder().isEmpty())
            content_.clear();
        return;
    }
    const QString& folder = record->examination().imageFolder;
    // Switching from one examination's folder to another's loads the new folder and skips the
    // deletion check, since a fresh load lists the folder anyway.
    if (content_.strip().folder() != folder) {
        content_.load(folder);
        return;
    }
    // A save deletes the files marked for deletion; the strip lists the
    // folder again once they are gone.
    const QStringList marked = content_.filesMarkedForDeletion();
    // One missing marked file is enough to tell that the save has run.
    if (std::any_of(marked.begin(), marked.end(), [](const QString& path) { return !QFileInfo::exists(path); }))
        content_.reloadStrip();
}

// Runs inside StillCapture's emission, because of the direct connection above.
void CaptureCommands::captured(const QString& path, const QImage& image, CaptureRoute route, CaptureTrigger trigger)
{
    switch (route) {
    case CaptureRoute::Strip: {
        // fileIntoStrip decides both whether the image was filed and whether the strip page should
        // come forward.
        const StripFiling filed = fileIntoStrip(content_, window_.params, path, image, trigger);
        if (!filed.filed)
            return;
        window_.record.showCaptionAndCapturePane();
        if (filed.showStrip)
            window_.capturePages.setCurrentWidget(&window_.stripPage);
        break;
    }
    case CaptureRoute::CapturePatient:
        // The status bar shows the capture patient with the count on disk.
        window_.record.refresh();
        break;
    case CaptureRoute::BackgroundEntry:
        background_->captured();
        break;
    case CaptureRoute::BackgroundListRow:
        list_->captured();
        break;
    // Any other route needs nothing here.
    default:
        break;
    }
}

void CaptureCommands::refused(const QString& message)
{
    QMessageBox::critical(&window_.window, QStringLiteral("采集图像"), message);
}

void CaptureCommands::joystickAction(JoystickAction action)
{
    switch (action) {
    case JoystickAction::StripCapture:
        still_->request(CaptureTrigger::Joystick);
        break;
    case JoystickAction::CaptureBuffer:
        still_->request(CaptureTrigger::JoystickBuffer);
        break;
    case JoystickAction::StartRecording:
    case JoystickAction::StopRecording:
        // The key is logged and otherwise ignored.
        WriteLog(QStringLiteral("{采集手柄}"), QStringLiteral("本工作站没有录像功能，按键未执行"));
        break;
    }
}

void CaptureCommands::showCount()
{
    // With 12 images in the strip the pane reads "共 12 幅".
    countPane_->setText(QStringLiteral("共 %1 幅").arg(content_.stripImageCount()));
}

}  // namespace rezori
