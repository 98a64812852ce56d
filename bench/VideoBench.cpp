// Live video at 1920×1080 and 60 frames a second from the test source.
//
// The live picture: the program's GStreamer device feeding a panel that
// paints every frame it is handed, smoothly scaled to 1280×720, beside the
// bare GStreamer pipeline from the same source into a clock-synchronised
// fakesink that only counts. The device is also
// run without a panel, which separates the streaming thread's share from the
// painting. Each run lasts REZORI_BENCH_VIDEO_SECONDS (default 30) after a
// short warm-up and reports the frames the source produced, the frames that
// reached the program and the frames painted, and the process's CPU time
// (getrusage, all threads) per frame and per second of wall time.
//
// The still grab: the newest frame taken from the running device, shared as
// the capture layer hands it out and copied into an image of its own, beside
// a plain QImage::copy of a 1080p frame.
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM names another.

#include "capture/TestSource.h"
#include "capture/VideoKeys.h"
#include "capture/gstreamer/GstPipeline.h"
#include "capture/gstreamer/GstreamerVideoDevice.h"
#include "core/Error.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <gst/gst.h>
#include <memory>
#include <mutex>
#include <sys/resource.h>
#include <vector>

namespace {

using namespace rezori;

constexpr QSize kFrameSize {1920, 1080};
constexpr int kFramesPerSecond = 60;
constexpr QSize kPanelSize {1280, 720};
constexpr int kWarmUpMs = 2000;
// After the window closes, time for the last frames of it to be painted.
constexpr int kDrainMs = 200;

int measuredMs()
{
    const int seconds = qEnvironmentVariableIntValue("REZORI_BENCH_VIDEO_SECONDS");
    return (seconds > 0 ? seconds : 30) * 1000;
}

double processCpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void runEventLoop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// The frames that reached a sink so far and the source's number of the last
// one, read as one pair.
struct Arrivals {
    quint64 received = 0;
    quint64 lastSequence = 0;
};

// The measured window: wall and process CPU time from construction to
// close(), and the arrivals at both ends.
class MeasuredWindow {
public:
    explicit MeasuredWindow(Arrivals start) : start_(start), cpuStart_(processCpuSeconds()) { wall_.start(); }

    void close(Arrivals end)
    {
        wallSeconds_ = double(wall_.nsecsElapsed()) * 1e-9;
        cpuSeconds_ = processCpuSeconds() - cpuStart_;
        end_ = end;
    }

    quint64 firstSequence() const { return start_.lastSequence + 1; }
    quint64 lastSequence() const { return end_.lastSequence; }
    quint64 produced() const { return end_.lastSequence - start_.lastSequence; }
    quint64 received() const { return end_.received - start_.received; }

    // `shown` frames are those the viewer got: painted, or for a sink that
    // only counts, received.
    void report(benchmark::State& state, quint64 shown) const
    {
        state.SetIterationTime(wallSeconds_);
        state.counters["fps_shown"] = double(shown) / wallSeconds_;
        state.counters["produced"] = double(produced());
        state.counters["received"] = double(received());
        state.counters["shown"] = double(shown);
        state.counters["dropped"] = double(produced() - shown);
        state.counters["cpu_ms_frame"] = shown ? cpuSeconds_ * 1e3 / double(shown) : 0.0;
        state.counters["cores"] = cpuSeconds_ / wallSeconds_;
    }

private:
    Arrivals start_;
    Arrivals end_;
    double cpuStart_;
    double cpuSeconds_ = 0;
    double wallSeconds_ = 0;
    QElapsedTimer wall_;
};

bool startLive(benchmark::State& state, VideoDevice& device)
{
    SourceRequest request;
    request.device = QString::fromLatin1(keys::kTestSourceDevice);
    request.frameSize = kFrameSize;
    request.framesPerSecond = kFramesPerSecond;
    if (device.open(request) && device.start())
        return true;
    state.SkipWithError(device.errorText().toStdString().c_str());
    return false;
}

// The device's arrivals as one pair: the count moves under the same lock as
// the newest frame, so an unchanged count around the look-up pins it.
Arrivals deviceArrivals(LatestFrame& frames)
{
    for (;;) {
        const quint64 before = frames.framesReceived();
        const quint64 sequence = frames.newest().sequence;
        if (frames.framesReceived() == before)
            return {before, sequence};
    }
}

// A video panel: takes the newest frame when the device says there is one
// and paints it scaled to the panel, smoothly. Keeps the source's number of
// every frame it painted.
class LivePanel : public QWidget {
public:
    explicit LivePanel(LatestFrame& frames) : frames_(frames)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(kPanelSize);
    }

    void takeFrame()
    {
        frame_ = frames_.takeForDisplay();
        update();
    }

    // Painted frames with source numbers in [first, last].
    quint64 paintedBetween(quint64 first, quint64 last) const
    {
        return quint64(std::count_if(
            painted_.begin(), painted_.end(), [&](quint64 sequence) { return sequence >= first && sequence <= last; }));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        if (frame_.image.isNull()) {
            painter.fillRect(rect(), Qt::black);
            return;
        }
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), frame_.image);
        if (painted_.empty() || painted_.back() != frame_.sequence)
            painted_.push_back(frame_.sequence);
    }

private:
    LatestFrame& frames_;
    LatestFrame::Snapshot frame_;
    std::vector<quint64> painted_;
};

// The program's live picture: device, optionally with a panel.
void DeviceLive(benchmark::State& state, bool withPanel)
{
    GstreamerVideoDevice device;
    if (!startLive(state, device))
        return;
    LatestFrame& frames = device.frames();
    std::unique_ptr<LivePanel> panel;
    if (withPanel) {
        panel = std::make_unique<LivePanel>(frames);
        QObject::connect(&device, &VideoDevice::frameReady, panel.get(), &LivePanel::takeFrame);
        panel->show();
    }
    for (auto _ : state) {
        runEventLoop(kWarmUpMs);
        MeasuredWindow window(deviceArrivals(frames));
        runEventLoop(measuredMs());
        window.close(deviceArrivals(frames));
        runEventLoop(kDrainMs);
        const quint64 shown
            = panel ? panel->paintedBetween(window.firstSequence(), window.lastSequence()) : window.received();
        window.report(state, shown);
        state.counters["dropped_stream"] = double(window.produced() - window.received());
        if (panel)
            state.counters["dropped_panel"] = double(window.received() - shown);
    }
}

// The yardstick: the same source, picture, size and rate straight into a
// fakesink on the pipeline clock.
QList<ElementSpec> barePipelineElements()
{
    const QString caps = QStringLiteral("video/x-raw,format=BGRx,width=%1,height=%2,framerate=%3/1")
                             .arg(kFrameSize.width())
                             .arg(kFrameSize.height())
                             .arg(kFramesPerSecond);
    return {{"videotestsrc", nullptr,
                {{"is-live", QStringLiteral("true")}, {"pattern", QString::fromLatin1(testSourceInputs()[0].pattern)}}},
        {"capsfilter", nullptr, {{"caps", caps}}}, {"fakesink", "sink", {{"sync", QStringLiteral("true")}}}};
}

// The yardstick running, its frames counted by a probe on the sink's pad.
class BarePipeline {
public:
    BarePipeline() : pipeline_(barePipelineElements())
    {
        GstPad* pad = gst_element_get_static_pad(pipeline_.element("sink"), "sink");
        gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER, &BarePipeline::onBuffer, this, nullptr);
        gst_object_unref(pad);
    }

    bool start() { return gst_element_set_state(pipeline_.pipeline(), GST_STATE_PLAYING) != GST_STATE_CHANGE_FAILURE; }

    Arrivals arrivals() const
    {
        std::lock_guard lock(mutex_);
        return arrivals_;
    }

private:
    static GstPadProbeReturn onBuffer(GstPad*, GstPadProbeInfo* info, gpointer self)
    {
        auto* pipeline = static_cast<BarePipeline*>(self);
        std::lock_guard lock(pipeline->mutex_);
        ++pipeline->arrivals_.received;
        pipeline->arrivals_.lastSequence = GST_BUFFER_OFFSET(GST_PAD_PROBE_INFO_BUFFER(info));
        return GST_PAD_PROBE_OK;
    }

    mutable std::mutex mutex_;
    Arrivals arrivals_;
    // Last, so that it stops before the counters go.
    rezori::GstPipeline pipeline_;
};

void BarePipelineLive(benchmark::State& state)
{
    std::unique_ptr<BarePipeline> pipeline;
    try {
        pipeline = std::make_unique<BarePipeline>();
    } catch (const Error& error) {
        state.SkipWithError(error.what());
        return;
    }
    if (!pipeline->start()) {
        state.SkipWithError("the bare pipeline does not start");
        return;
    }
    for (auto _ : state) {
        runEventLoop(kWarmUpMs);
        MeasuredWindow window(pipeline->arrivals());
        runEventLoop(measuredMs());
        window.close(pipeline->arrivals());
        window.report(state, window.received());
    }
}

// A still grab: the newest frame of the running device, shared as the
// capture layer hands it out (the streaming thread then writes the next frame
// into a buffer of its own), or copied into an image of its own. Also reports
// how old the frame was when it was taken.
void DeviceGrab(benchmark::State& state, bool copy)
{
    GstreamerVideoDevice device;
    if (!startLive(state, device))
        return;
    runEventLoop(kWarmUpMs);
    double ageSum = 0;
    double ageMax = 0;
    for (auto _ : state) {
        const LatestFrame::Snapshot newest = device.frames().newest();
        const QImage image = copy ? newest.image.copy() : newest.image;
        benchmark::DoNotOptimize(image.constBits());
        const double age
            = std::chrono::duration<double, std::milli>(LatestFrame::Clock::now() - newest.arrived).count();
        ageSum += age;
        ageMax = std::max(ageMax, age);
    }
    state.counters["frame_age_ms"] = ageSum / double(state.iterations());
    state.counters["frame_age_max_ms"] = ageMax;
}

// The yardstick: copying a 1080p frame that is already at hand, the same
// one each time (in the cache) or one of four in turn (32 MB, as little in the
// cache as a frame just written by the streaming thread).
void PlainImageCopy(benchmark::State& state)
{
    std::vector<QImage> frames;
    for (int i = 0; i < state.range(0); ++i) {
        frames.emplace_back(kFrameSize, QImage::Format_RGB32);
        frames.back().fill(QColor::fromHsv(i * 60, 128, 128));
    }
    size_t next = 0;
    for (auto _ : state) {
        QImage image = frames[next].copy();
        benchmark::DoNotOptimize(image.constBits());
        next = (next + 1) % frames.size();
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // One long window each: the counters are sums over it.
    benchmark::RegisterBenchmark("Live1080p60/bare-pipeline-fakesink", BarePipelineLive)
        ->Unit(benchmark::kSecond)
        ->UseManualTime()
        ->Iterations(1);
    benchmark::RegisterBenchmark("Live1080p60/device", DeviceLive, false)
        ->Unit(benchmark::kSecond)
        ->UseManualTime()
        ->Iterations(1);
    benchmark::RegisterBenchmark("Live1080p60/device-panel", DeviceLive, true)
        ->Unit(benchmark::kSecond)
        ->UseManualTime()
        ->Iterations(1);
    benchmark::RegisterBenchmark("Grab1080p/device-newest-shared", DeviceGrab, false)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("Grab1080p/device-newest-copy", DeviceGrab, true)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("Grab1080p/plain-qimage-copy", PlainImageCopy)
        ->ArgName("frames")
        ->Arg(1)
        ->Arg(4)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
