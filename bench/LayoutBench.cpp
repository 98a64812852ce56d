// Report layouts: the six-picture report of the built-in layout prepared and
// exported as "PrtFmt.jpg" (A4, 200 dpi, quality 90), and a preview page
// drawn at 100 %, beside a bare QImage JPEG save of a page of the same size.

#include "output/layout/BuiltInLayout.h"
#include "output/layout/PageRenderer.h"
#include "output/layout/ReportExport.h"
#include "output/layout/ReportPreparer.h"

#include <QGuiApplication>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace rezori;

// A captured ultrasound picture: 800 x 600 with some structure, so that
// scaling and compressing do real work.
QImage capture(int seed)
{
    QImage image(800, 600, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 800, 600);
    gradient.setColorAt(0, QColor(10 * seed, 20, 30));
    gradient.setColorAt(1, QColor(220, 200 - 10 * seed, 180));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::white);
    for (int i = 0; i < 60; ++i)
        painter.drawEllipse(QPointF(400 + i * 3, 300), 40 + i * 5, 30 + i * 4);
    return image;
}

ReportFields examinationRow()
{
    ReportFields fields;
    const QString findings = QStringLiteral(
        "肝脏大小形态正常，包膜光滑，实质回声均匀，肝内管道结构清晰。胆囊大小正常，壁光滑，腔内未见异常回声。"
        "胰腺大小形态正常，回声均匀。脾脏大小正常，实质回声均匀。双肾大小形态正常，集合系统未见分离。\r\n");
    fields.set("name", QStringLiteral("张三"));
    fields.set("sex", QStringLiteral("男"));
    fields.set("age", QStringLiteral("45"));
    fields.set("ageunit", QStringLiteral("岁"));
    fields.set("csid", QStringLiteral("US20261213001"));
    fields.set("baogaoriqi", QStringLiteral("2026-12-13 09:12:00"));
    fields.set("jinchasuojian", findings.repeated(3));
    fields.set("jianchajielun", QStringLiteral("肝胆胰脾双肾未见明显异常"));
    fields.set("baogaodoc", QStringLiteral("王医生"));
    return fields;
}

Layout sixPictureLayout()
{
    Layout layout = builtInLayout();
    layout.setText("hostname", QStringLiteral("测试市人民医院"));
    layout.setBandTag("ReportTitle1", 6);
    for (int n = 1; n <= 6; ++n)
        layout.setPicture(QStringLiteral("Picture%1").arg(n), capture(n));
    return layout;
}

void PrepareAndExportPrtFmt(benchmark::State& state)
{
    const Layout layout = sixPictureLayout();
    const ReportFields fields = examinationRow();
    QTemporaryDir folder;
    const QString path = folder.filePath("PrtFmt.jpg");
    for (auto _ : state) {
        const PreparedReport report = prepareReport(layout, fields);
        writePageJpeg(report.pages.front(), path);
    }
}
BENCHMARK(PrepareAndExportPrtFmt)->Unit(benchmark::kMillisecond);

void PrepareOnly(benchmark::State& state)
{
    const Layout layout = sixPictureLayout();
    const ReportFields fields = examinationRow();
    for (auto _ : state)
        benchmark::DoNotOptimize(prepareReport(layout, fields));
}
BENCHMARK(PrepareOnly)->Unit(benchmark::kMillisecond);

// A page turn in the preview: the prepared page drawn at 100 % (96 dpi).
void RenderPreviewPage(benchmark::State& state)
{
    const PreparedReport report = prepareReport(sixPictureLayout(), examinationRow());
    for (auto _ : state)
        benchmark::DoNotOptimize(renderPage(report.pages.front(), 96));
}
BENCHMARK(RenderPreviewPage)->Unit(benchmark::kMillisecond);

// Yardstick: a 1654 x 2339 page holding the six pictures drawn once, saved
// as JPEG at quality 90 with nothing else done.
void YardstickJpegSaveOfAPage(benchmark::State& state)
{
    const PreparedReport report = prepareReport(sixPictureLayout(), examinationRow());
    const QImage page = renderPage(report.pages.front(), 200);
    QTemporaryDir folder;
    const QString path = folder.filePath("page.jpg");
    for (auto _ : state) {
        QImageWriter writer(path, "jpg");
        writer.setQuality(90);
        writer.write(page);
    }
}
BENCHMARK(YardstickJpegSaveOfAPage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
