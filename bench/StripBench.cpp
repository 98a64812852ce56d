// Loading a strip of 500 captures of 1920×1080 until every thumbnail is shown.
//
// The program's strip lists the folder, decodes the thumbnails on its worker
// threads straight at thumbnail size (the JPEG decoder scales while it
// decodes) and puts each into its Tmyimage in the scrolling box; one load is
// timed from the call until the last thumbnail has been set and the box has
// painted. The yardstick is the plain way: each file decoded at full size
// with QImageReader on one thread. The scaled decode alone on one thread
// separates what scaling saves from what the workers add.
//
// The captures are one generated 1920×1080 picture (a speckled fan on black,
// like an ultrasound frame), encoded once at quality 90 and copied 500 times
// into a temporary folder. Runs on the offscreen platform
// unless QT_QPA_PLATFORM names another.

#include "capture/strip/StripAndSlots.h"
#include "capture/strip/ThumbnailDecoder.h"
#include "core/config/SystemParams.h"
#include "ui/capture/strip/ImageStripBox.h"
#include "ui/capture/strip/Tmyimage.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

namespace {

using namespace rezori;

constexpr int kCaptures = 500;
constexpr QSize kFrameSize {1920, 1080};

// The examination folder, made once for all benchmarks.
class CaptureFolder {
public:
    CaptureFolder()
    {
        // An ultrasound-like frame: black all round, a fan of speckled grey
        // tissue in the middle.
        QImage frame(kFrameSize, QImage::Format_RGB32);
        frame.fill(Qt::black);
        QRandomGenerator noise(7);
        const QPointF apex(frame.width() / 2.0, 60);
        for (int y = 60; y < frame.height() - 60; ++y) {
            auto* line = reinterpret_cast<QRgb*>(frame.scanLine(y));
            for (int x = 0; x < frame.width(); ++x) {
                const QPointF d = QPointF(x, y) - apex;
                if (std::abs(d.x()) > d.y() * 0.7)
                    continue;
                const int grey = 70 + int(40 * std::sin(x / 90.0) * std::cos(y / 70.0)) + int(noise.bounded(24));
                line[x] = qRgb(grey, grey, grey);
            }
        }
        const QString first = path(0);
        frame.save(first, "JPG", 90);
        for (int i = 1; i < kCaptures; ++i)
            QFile::copy(first, path(i));
    }

    QString folder() const { return directory_.path(); }
    qint64 fileSize() const { return QFileInfo(path(0)).size(); }
    QString path(int i) const { return QDir(directory_.path()).filePath(QStringLiteral("c%1.jpg").arg(143000 + i)); }

private:
    QTemporaryDir directory_;
};

const CaptureFolder& captures()
{
    static const CaptureFolder folder;
    return folder;
}

void StripLoadUntilShown(benchmark::State& state)
{
    const CaptureFolder& folder = captures();
    TSystemParams params;
    StripAndSlots content(params);
    ImageStripBox box(content, params, folder.folder());
    box.resize(520, 600);
    box.show();
    QApplication::processEvents();
    for (auto _ : state) {
        QEventLoop loop;
        QObject::connect(&content.strip(), &ImageStrip::thumbnailsReady, &loop, &QEventLoop::quit);
        content.load(folder.folder());
        if (content.strip().thumbnailsPending())
            loop.exec();
        box.repaint();
        if (content.strip().count() != kCaptures || box.thumbnail(kCaptures - 1)->pixmap().isNull())
            state.SkipWithError("not every thumbnail is shown");
    }
    state.counters["thumbnails"] = content.strip().count();
    state.counters["jpeg_KiB"] = double(folder.fileSize()) / 1024;
}
BENCHMARK(StripLoadUntilShown)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

void FullSizeDecodesWithQImageReader(benchmark::State& state)
{
    const CaptureFolder& folder = captures();
    for (auto _ : state) {
        for (int i = 0; i < kCaptures; ++i) {
            QImage image = QImageReader(folder.path(i)).read();
            benchmark::DoNotOptimize(image);
        }
    }
}
BENCHMARK(FullSizeDecodesWithQImageReader)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

void ScaledDecodesOnOneThread(benchmark::State& state)
{
    const CaptureFolder& folder = captures();
    for (auto _ : state) {
        for (int i = 0; i < kCaptures; ++i) {
            QImage image = decodeThumbnail(folder.path(i));
            benchmark::DoNotOptimize(image);
        }
    }
}
BENCHMARK(ScaledDecodesOnOneThread)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
