#pragma once

#include "capture/CardKind.h"
#include "capture/FrameGrab.h"
#include "capture/VideoDevice.h"
#include "capture/v4l2/V4l2DeviceList.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

namespace rezori {

class CardAdapter;
class TSystemParams;

// The workstation's one video capture device: chooses the card kind at
// start, opens the device through the kind's adapter and keeps the live
// picture going; freezes and resumes it, switches full screen, and hands out
// still frames. Demo mode replaces the device by the stored picture
// "demptemp.bmp" of the station folder.
//
// State 1 is live video, state 0 none: the device failed, was unplugged, is
// of an unknown kind or has stopped sending frames. message() then says why,
// in Chinese, and the same text is in the log. A lost device is tried again
// every few seconds, so a card plugged back in shows its picture again.
class CaptureDeviceLayer : public QObject {
    Q_OBJECT

public:
    using DeviceFactory = std::function<std::unique_ptr<VideoDevice>()>;
    using DeviceLister = std::function<QList<CaptureDeviceEntry>()>;

    // Frames older than this are not handed out as stills.
    static constexpr int kStaleAfterMs = 1000;
    // No frame for this long while live shows as lost video.
    static constexpr int kStallAfterMs = 3000;
    static constexpr int kRetryIntervalMs = 5000;

    // Reads the card kind and demo mode; opens nothing yet. Without a
    // factory the device is GStreamer's, without a lister the machine's
    // capture devices are listed from /dev.
    CaptureDeviceLayer(TSystemParams& params, QString programDirectory, DeviceFactory makeDevice = {},
        DeviceLister listDevices = {}, QObject* parent = nullptr);
    ~CaptureDeviceLayer() override;

    TSystemParams& params() const { return params_; }
    bool isDemo() const { return demo_; }
    // Nullopt when "/config/VideoCard" "type" names no known kind.
    std::optional<CardKind> kind() const { return kind_; }
    const CardAdapter* adapter() const { return adapter_.get(); }
    // The device; nullptr in demo mode and for an unknown kind.
    VideoDevice* device() const { return device_.get(); }

    // Opens the device and starts the live picture (nothing in demo mode).
    void startLive();
    // Applies the kind's settings again: reopens and restarts the device.
    // `port` replaces the stored port once (the status-bar port buttons).
    void reapply(std::optional<int> port = std::nullopt);
    // Closes the device; the live picture ends.
    void shutDown();

    int state() const { return state_; }
    QString message() const { return message_; }
    bool isTestSource() const;

    bool isFrozen() const;
    // "冻结" while the picture runs, "解冻" while it is frozen.
    QString freezeCaption() const;
    void toggleFreeze();

    bool isFullScreen() const { return fullScreen_; }
    void setFullScreen(bool fullScreen);
    // A double click on the panel: the VT card goes full screen, once after
    // each start. Returns whether it did.
    bool doubleClickFullScreen();

    bool stretchesPicture() const { return stretch_; }
    void setStretchesPicture(bool stretch);

    // The panel size the screen layout is handed for this kind.
    QSize handedPanelSize() const;

    // The newest frame for the panel; nullptr without a device.
    LatestFrame* frames() const;

    // The newest frame as an image in memory (the frozen one while frozen,
    // the stored picture in demo mode), or the reason there is none.
    FrameGrab grabFrame() const;
    // The stored demonstration picture; null when the file is missing.
    QImage demoPicture() const;

signals:
    void frameReady();
    // State, message, freeze or stretching changed.
    void stateChanged();
    void fullScreenChanged(bool fullScreen);
    // The device asks the layout for a new panel size (the VT card's frame
    // size plus one after it opened).
    void panelSizeChanged(QSize handed);

private:
    void openAndStart(std::optional<int> port);
    QString chooseSource() const;
    void goLive();
    void fail(const QString& reason);
    void checkFrames();
    FrameGrab newestFrame() const;

    TSystemParams& params_;
    const QString programDirectory_;
    DeviceLister listDevices_;
    bool demo_ = false;
    std::optional<CardKind> kind_;
    std::unique_ptr<CardAdapter> adapter_;
    std::unique_ptr<VideoDevice> device_;

    int state_ = 0;
    QString message_;
    bool stalled_ = false;
    bool fullScreen_ = false;
    bool stretch_ = true;
    bool doubleClickArmed_ = false;
    std::chrono::steady_clock::time_point startedAt_;
    QTimer frameCheck_;
    QTimer retry_;
};

}  // namespace rezori
