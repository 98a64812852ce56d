#pragma once

#include "capture/VideoDevice.h"

#include <QMutex>
#include <atomic>
#include <map>
#include <memory>

namespace rezori {

class GstPipeline;
class V4l2DeviceFile;

// A video device on GStreamer: "v4l2src" for a card, whose inputs, standards
// and picture controls are set through V4L2 on a file of its own, or
// "videotestsrc" for the test source, whose inputs are test pictures and
// whose picture values are done by "videobalance". Frames reach the program
// through "appsink" as BGRx.
class GstreamerVideoDevice : public VideoDevice {
    Q_OBJECT

public:
    explicit GstreamerVideoDevice(QObject* parent = nullptr);
    ~GstreamerVideoDevice() override;

    bool open(const SourceRequest& request) override;
    bool start() override;
    void stop() override;
    void close() override;
    bool isOpen() const override;
    bool isStreaming() const override { return pipeline_ != nullptr; }

    QStringList inputs() const override { return inputs_; }
    int currentInput() const override;
    bool selectInput(int index) override;

    QList<DeviceStandard> standards() const override { return standards_; }
    std::optional<V4l2StandardId> currentStandard() const override;
    bool selectStandard(V4l2StandardId standard) override;

    QList<QSize> frameSizes() const override { return sizes_; }
    void setFrameSize(QSize size) override;

    std::optional<ControlRange> control(PictureProperty property) const override;
    std::optional<int> setControl(PictureProperty property, int value) override;
    std::optional<bool> isAutomatic(PictureProperty property) const override;
    bool setAutomatic(PictureProperty property, bool automatic) override;

    // Streaming thread: one frame from the sink. Public for the C callback.
    void takeSample(void* sample);
    // Any thread: the pipeline reported an error or the end of the stream.
    // The first report of a stream stops it and is told through failed().
    void reportStreamFailure(const QString& text, const QString& detail);
    // The running stream's source as messages name it; fixed while it runs.
    const QString& streamSource() const { return streamSource_; }

private:
    QString sourceName() const;
    // Restarts the stream around a change the hardware refuses while streaming.
    template <typename Change> bool whileStopped(Change change);
    void applyTestControl(PictureProperty property);

    std::unique_ptr<V4l2DeviceFile> file_;
    std::unique_ptr<GstPipeline> pipeline_;
    QStringList inputs_;
    QList<DeviceStandard> standards_;
    QList<QSize> sizes_;
    int testInput_ = 0;
    std::map<PictureProperty, int> testControls_;
    std::atomic<quint64> generation_ {0};
    quint64 framesTaken_ = 0;  // streaming thread only

    QString streamSource_;
    mutable QMutex errorMutex_;
    QString streamError_;  // the first error of the running stream
};

}  // namespace rezori
