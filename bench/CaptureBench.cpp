// Still capture at 1920×1080 and 720×576.
//
// Trigger to file: a capture request through the program's capture request
// until the JPEG has been renamed into the examination folder and reported
// back on the user-interface thread, beside a bare libjpeg-turbo encode of
// the same frame to memory (quality 90, 4:2:0, the yardstick). The cut is the
// whole frame, so both encode the same pixels.
//
// The user-interface thread's share: the longest single stretch the thread
// spends in the request call or in handling one batch of events while the
// capture runs (99th percentile and worst over the captures), and the sum of
// them per capture.

#include "capture/still/CaptureDestination.h"
#include "capture/still/StillCapture.h"
#include "capture/still/StillKeys.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>
#include <turbojpeg.h>
#include <vector>

namespace {

using namespace rezori;

// A frame that looks like a scan: a dark field, a bright sector with
// gradients and speckle. Both encoders get the same pixels.
QImage scanLikeFrame(QSize size)
{
    QImage frame(size, QImage::Format_RGB32);
    QRandomGenerator noise(42);
    const double cx = size.width() / 2.0, cy = size.height() * 0.1;
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(frame.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const double dx = x - cx, dy = y - cy;
            const bool inSector = dy > 0 && std::abs(dx) < dy * 0.8;
            const int base = inSector ? int(60 + 120 * (1.0 - dy / size.height())) : 8;
            const int speckle = inSector ? int(noise.bounded(60)) - 30 : int(noise.bounded(4));
            const int v = std::clamp(base + speckle, 0, 255);
            line[x] = qRgb(v, v, std::min(255, v + 6));
        }
    }
    return frame;
}

class OpenExamination : public CaptureDestination {
public:
    explicit OpenExamination(QString folder)
    {
        situation_.captureEnabled = true;
        situation_.examinationNumber = QStringLiteral("cs0001");
        situation_.examinationFolder = std::move(folder);
        situation_.stripCapacity = 1 << 30;
    }
    CaptureSituation situation() const override { return situation_; }
    std::optional<QString> backgroundEntryFolder() override { return std::nullopt; }
    RowFolder backgroundRowFolder() override { return {}; }

private:
    CaptureSituation situation_;
};

const QSize kSizes[] = {{1920, 1080}, {720, 576}};

QSize sizeOf(const benchmark::State& state) { return kSizes[state.range(0)]; }

void bareTurboJpeg(benchmark::State& state)
{
    const QImage frame = scanLikeFrame(sizeOf(state));
    tjhandle encoder = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long jpegSize = 0;
    for (auto _ : state) {
        if (tjCompress2(encoder, frame.constBits(), frame.width(), int(frame.bytesPerLine()), frame.height(),
                TJPF_BGRX, &jpeg, &jpegSize, TJSAMP_420, 90, 0)
            != 0)
            state.SkipWithError(tjGetErrorStr2(encoder));
        benchmark::DoNotOptimize(jpeg);
    }
    state.counters["jpeg_kb"] = double(jpegSize) / 1024.0;
    tjFree(jpeg);
    tjDestroy(encoder);
}

void triggerToFile(benchmark::State& state)
{
    const QImage frame = scanLikeFrame(sizeOf(state));
    QTemporaryDir station;
    {
        QFile config(station.filePath(QStringLiteral("config.xml")));
        if (!config.open(QIODevice::WriteOnly) || config.write("<config/>") < 0)
            state.SkipWithError("cannot write config.xml");
    }
    TSystemParams params;
    params.LoadFromFile(station.filePath(QStringLiteral("config.xml")));
    writeInteger(params, keys::ImageCutLeft, 0);
    writeInteger(params, keys::ImageCutTop, 0);
    writeInteger(params, keys::ImageCutWidth, frame.width());
    writeInteger(params, keys::ImageCutHeight, frame.height());
    OpenExamination examination(station.filePath(QStringLiteral("images/cs/2024/05/06/1432071234")));
    StillCapture capture(params, examination, [&frame] { return FrameGrab::of(frame); }, station.path());

    QString filed;
    QObject::connect(&capture, &StillCapture::captured, [&filed](const QString& path) { filed = path; });
    QObject::connect(&capture, &StillCapture::refused,
        [&state](const QString& message) { state.SkipWithError(message.toStdString().c_str()); });

    double longestBlockMs = 0, blockedMs = 0;
    std::vector<double> longestPerCapture;
    qint64 captures = 0;
    QElapsedTimer stretch;
    for (auto _ : state) {
        filed.clear();
        double blockedNow = 0, longestNow = 0;
        stretch.start();
        capture.request(CaptureTrigger::Toolbar);
        double ms = double(stretch.nsecsElapsed()) / 1e6;
        blockedNow += ms;
        longestNow = std::max(longestNow, ms);
        while (capture.isBusy()) {
            stretch.start();
            QCoreApplication::processEvents();
            ms = double(stretch.nsecsElapsed()) / 1e6;
            blockedNow += ms;
            longestNow = std::max(longestNow, ms);
            if (capture.isBusy())
                QThread::usleep(100);  // leaves the core to the worker; adds at most 0.1 ms
        }
        blockedMs += blockedNow;
        longestBlockMs = std::max(longestBlockMs, longestNow);
        longestPerCapture.push_back(longestNow);
        ++captures;
        state.PauseTiming();
        QFile::remove(filed);
        state.ResumeTiming();
    }
    std::sort(longestPerCapture.begin(), longestPerCapture.end());
    if (!longestPerCapture.empty())
        state.counters["ui_block_p99_ms"] = longestPerCapture[longestPerCapture.size() * 99 / 100];
    state.counters["ui_block_max_ms"] = longestBlockMs;
    state.counters["ui_block_mean_ms"] = captures ? blockedMs / double(captures) : 0;
}

}  // namespace

BENCHMARK(bareTurboJpeg)->Arg(0)->Arg(1)->ArgName("size")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(triggerToFile)->Arg(0)->Arg(1)->ArgName("size")->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
