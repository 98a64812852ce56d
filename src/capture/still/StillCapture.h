#pragma once

#include "capture/FrameGrab.h"
#include "capture/still/CaptureRouting.h"
#include "capture/still/StillWriter.h"

#include <QFutureWatcher>
#include <QObject>
#include <deque>
#include <functional>
#include <memory>

namespace rezori {

class CaptureDestination;
class CaptureNameGenerator;
class TSystemParams;

// The one way a still is captured: every trigger calls request(). A request
// is routed by the station's situation at the moment it is handled; a
// capture takes the newest frame in memory, then cuts, encodes and files it
// on a worker thread and reports back on the user-interface thread. Requests
// arriving meanwhile wait their turn in order, so captures never interleave
// and the strip count is up to date when the next one is routed.
class StillCapture : public QObject {
    Q_OBJECT

public:
    using FrameSource = std::function<FrameGrab()>;

    // `grab` hands out the newest frame (the device layer's grabFrame()).
    // Captures for the capture buffer go to "houtaiCap" of the station folder.
    StillCapture(TSystemParams& params, CaptureDestination& destination, FrameSource grab, QString programDirectory,
        QObject* parent = nullptr);
    ~StillCapture() override;

    // Played after each filed still; silent when empty.
    void setBeep(std::function<void()> beep) { beep_ = std::move(beep); }
    void setNameGenerator(std::shared_ptr<CaptureNameGenerator> names);

    QString captureBufferFolder() const;
    // A capture is being filed.
    bool isBusy() const { return running_.has_value(); }
    int waitingRequests() const { return int(waiting_.size()); }

public slots:
    // The toolbar button "前台采集", the hot keys, the foot switch and the
    // joystick all come here.
    void request(rezori::CaptureTrigger trigger);

signals:
    // A request is being handled, before it is routed.
    void requested(rezori::CaptureTrigger trigger);
    // A still was filed at `path`; `image` is the picture as filed.
    void captured(const QString& path, const QImage& image, rezori::CaptureRoute route, rezori::CaptureTrigger trigger);
    // Nothing was filed; `message` says why, in Chinese.
    void refused(const QString& message, rezori::CaptureTrigger trigger);
    // The background list window is to capture instead.
    void backgroundWindowCaptureRequested();

private:
    struct Running {
        CaptureTrigger trigger;
        CaptureRoute route;
    };

    void handleWaiting();
    // Routes one request and starts filing it unless it ends at once.
    void start(CaptureTrigger trigger);
    std::optional<QString> folderFor(const RoutingDecision& decision, const CaptureSituation& situation);
    void refuse(const QString& message, CaptureTrigger trigger);
    void filed();

    TSystemParams& params_;
    CaptureDestination& destination_;
    FrameSource grab_;
    const QString programDirectory_;
    std::function<void()> beep_;
    std::shared_ptr<CaptureNameGenerator> names_;
    std::deque<CaptureTrigger> waiting_;
    std::optional<Running> running_;
    bool handling_ = false;
    QFutureWatcher<StillFile> watcher_;
};

}  // namespace rezori

Q_DECLARE_METATYPE(rezori::CaptureTrigger)
Q_DECLARE_METATYPE(rezori::CaptureRoute)
