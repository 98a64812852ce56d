#pragma once

#include "capture/LatestFrame.h"
#include "capture/PictureControl.h"
#include "capture/SourceRequest.h"
#include "capture/VideoStandards.h"

#include <QList>
#include <QObject>
#include <QSize>
#include <QStringList>
#include <optional>

namespace rezori {

struct DeviceStandard {
    QString name;  // as the driver names it ("PAL-BG", "NTSC-M" …)
    V4l2StandardId id;
};

// One video capture device: a card through V4L2 and GStreamer, the test
// source, or a fake. Opening learns what the device offers; starting makes
// frames flow into frames(). Inputs, standards and sizes may be changed while
// it runs; the device restarts its stream where the hardware needs that.
//
// frameReady() and failed() may be emitted from the streaming thread; they
// reach receivers in the user-interface thread queued.
class VideoDevice : public QObject {
    Q_OBJECT

public:
    ~VideoDevice() override;

    // Opens the source (closing any earlier one). False with errorText() when
    // the device is missing, busy, not a capture device or cannot be read.
    virtual bool open(const SourceRequest& request) = 0;
    virtual bool start() = 0;
    virtual void stop() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual bool isStreaming() const = 0;
    QString errorText() const { return errorText_; }
    // The open source as the request named it.
    const SourceRequest& request() const { return request_; }

    virtual QStringList inputs() const = 0;
    virtual int currentInput() const = 0;
    virtual bool selectInput(int index) = 0;

    // Empty when the device has no selectable analog standards.
    virtual QList<DeviceStandard> standards() const = 0;
    virtual std::optional<V4l2StandardId> currentStandard() const = 0;
    virtual bool selectStandard(V4l2StandardId standard) = 0;

    // Sizes the device can deliver, largest first.
    virtual QList<QSize> frameSizes() const = 0;
    // Asks for frames of that size from the next start on; a running stream
    // restarts with it.
    virtual void setFrameSize(QSize size) = 0;

    // Nullopt when the device lacks the value.
    virtual std::optional<ControlRange> control(PictureProperty property) const = 0;
    // Sets the value, clamped to the device's range; returns what was set.
    virtual std::optional<int> setControl(PictureProperty property, int value) = 0;
    // Nullopt when the value cannot be automatic.
    virtual std::optional<bool> isAutomatic(PictureProperty property) const = 0;
    virtual bool setAutomatic(PictureProperty property, bool automatic) = 0;

    LatestFrame& frames() { return frames_; }

signals:
    void frameReady();
    // The device stopped delivering: unplugged, a read error, end of stream.
    void failed(const QString& message);

protected:
    explicit VideoDevice(QObject* parent = nullptr);

    LatestFrame frames_;
    SourceRequest request_;
    QString errorText_;
};

}  // namespace rezori
