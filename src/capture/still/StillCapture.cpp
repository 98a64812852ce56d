/*
 * Runs one capture at a time. request() queues the trigger, and handleWaiting() drains the queue
 * while nothing is being filed. start() routes by the situation read at that moment, resolves a
 * folder, grabs and fits a frame, then hands the writing to a worker through QtConcurrent. The
 * watcher's finished signal calls filed() on this object's thread, which reports the result and
 * resumes the queue. running_ gates these steps: it is set only just before the worker starts and
 * cleared only in filed().
 */
#include "capture/still/StillCapture.h"

#include "capture/still/CaptureDestination.h"
#include "capture/still/CaptureName.h"
#include "capture/still/ImageCut.h"
#include "core/log/DailyLog.h"

#include <QDir>
#include <QtConcurrent>

namespace rezori {

namespace {

const QString kLogTitle = QStringLiteral("采集图像");

QString describe(const QRect& rect)
{
    return QStringLiteral("(%1,%2 %3×%4)").arg(rect.left()).arg(rect.top()).arg(rect.width()).arg(rect.height());
}

}  // namespace

StillCapture::StillCapture(TSystemParams& params, CaptureDestination& destination, FrameSource grab,
    QString programDirectory, QObject* parent)
    : QObject(parent)
    , params_(params)
    , destination_(destination)
    , grab_(std::move(grab))
    , programDirectory_(std::move(programDirectory))
    , names_(std::make_shared<CaptureNameGenerator>())
{
    // Registering the enums lets signals that carry them cross queued connections.
    qRegisterMetaType<CaptureTrigger>();
    qRegisterMetaType<CaptureRoute>();
    connect(&watcher_, &QFutureWatcher<StillFile>::finished, this, &StillCapture::filed);
}

// The worker lambda holds copies of its inputs but not this object. Waiting here still keeps
// finished() from outliving the watcher.
StillCapture::~StillCapture()
{
    // A still being written is finished, never left half-way.
    watcher_.waitForFinished();
}

// The worker lambda holds its own shared_ptr copy, so swapping the generator here does not free
// one a running write still uses.
void StillCapture::setNameGenerator(std::shared_ptr<CaptureNameGenerator> names)
{
    names_ = std::move(names);
}

QString StillCapture::captureBufferFolder() const
{
    return QDir(programDirectory_).filePath(QStringLiteral("houtaiCap"));
}

void StillCapture::request(CaptureTrigger trigger)
{
    waiting_.push_back(trigger);
    handleWaiting();
}

void StillCapture::handleWaiting()
{
    // A message box opened from a refusal may let another request in; the
    // outer loop goes on with the queue.
    if (handling_)
        return;
    handling_ = true;
    // Only a started write sets running_. Refusals and background-window hand-overs leave it
    // empty, so the next waiting trigger is taken at once.
    while (!running_ && !waiting_.empty()) {
        const CaptureTrigger trigger = waiting_.front();
        waiting_.pop_front();
        start(trigger);
    }
    handling_ = false;
}

void StillCapture::start(CaptureTrigger trigger)
{
    // Emitted before the situation is read, so a receiver can still change what routing sees.
    emit requested(trigger);
    const CaptureSituation situation = destination_.situation();
    const RoutingDecision decision = routeCapture(trigger, situation);
    if (decision.route == CaptureRoute::Refused) {
        refuse(decision.message, trigger);
        return;
    }
    if (decision.route == CaptureRoute::BackgroundWindow) {
        emit backgroundWindowCaptureRequested();
        return;
    }
    // A list-row route gets a second check, because the chosen row may carry its own refusal text.
    if (decision.route == CaptureRoute::BackgroundListRow) {
        const CaptureDestination::RowFolder row = destination_.backgroundRowFolder();
        if (!row.refusal.isEmpty()) {
            refuse(row.refusal, trigger);
            return;
        }
    }
    const std::optional<QString> folder = folderFor(decision, situation);
    // An empty folder counts as none. A background entry is refused with the background-window
    // message; every other route uses the no-examination message.
    if (!folder || folder->isEmpty()) {
        refuse(decision.route == CaptureRoute::BackgroundEntry
                ? QString::fromUtf8(capture_messages::kBackgroundWindowDisabled)
                : QString::fromUtf8(capture_messages::kNoExamination),
            trigger);
        return;
    }

    FrameGrab grab = grab_();
    if (!grab) {
        refuse(grab.refusal, trigger);
        return;
    }
    // The cut is read again for each capture, so a configuration change applies to the next still.
    const QRect stored = storedImageCut(params_);
    const FittedCut cut = fitCutToFrame(stored, grab.image.size());
    if (cut.clamped)
        WriteLog(kLogTitle,
            QStringLiteral("裁剪区域 %1 超出图像 %2×%3，改用 %4")
                .arg(describe(stored))
                .arg(grab.image.width())
                .arg(grab.image.height())
                .arg(describe(cut.rect)));

    // Set before the worker starts, so requests arriving while it writes wait in the queue. The
    // frame is moved into the lambda rather than shared with this thread.
    running_ = Running {trigger, decision.route};
    watcher_.setFuture(QtConcurrent::run(
        [frame = std::move(grab.image), rect = cut.rect, folder = *folder, names = names_] {
            return writeStill(frame, rect, folder, *names);
        }));
}

// CapturePatient dereferences capturePatient without a check; routing picks that route only when
// otherCapturePatient found one set.
std::optional<QString> StillCapture::folderFor(const RoutingDecision& decision, const CaptureSituation& situation)
{
    switch (decision.route) {
    case CaptureRoute::BackgroundEntry:
        return destination_.backgroundEntryFolder();
    case CaptureRoute::CaptureBuffer:
        return captureBufferFolder();
    case CaptureRoute::BackgroundListRow:
        return destination_.backgroundRowFolder().folder;
    case CaptureRoute::CapturePatient:
        WriteLog(QStringLiteral("多态采集"),
            QStringLiteral(" name:") + situation.capturePatient->name + QStringLiteral(" accnu:")
                + situation.capturePatient->number + QStringLiteral(" path:") + situation.capturePatient->folder);
        return situation.capturePatient->folder;
    case CaptureRoute::Strip:
        return situation.examinationFolder;
    case CaptureRoute::Refused:
    case CaptureRoute::BackgroundWindow:
        break;
    }
    return std::nullopt;
}

void StillCapture::refuse(const QString& message, CaptureTrigger trigger)
{
    // Every refusal is logged under one title before listeners are told.
    WriteLog(kLogTitle, message);
    emit refused(message, trigger);
}

void StillCapture::filed()
{
    // The result is read and running_ cleared before any signal. A receiver that calls request()
    // then starts its capture at once, without clobbering this result.
    const Running done = *running_;
    running_.reset();
    const StillFile file = watcher_.result();
    if (file) {
        if (beep_)
            beep_();
        emit captured(file.path, file.image, done.route, done.trigger);
    } else {
        refuse(file.failure, done.trigger);
    }
    // Takes up requests that arrived while the still was being written.
    handleWaiting();
}

}  // namespace rezori
