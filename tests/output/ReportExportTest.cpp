/*
 * Checks how a prepared report leaves the program: page pictures (JPEG, BMP, TIFF, HTML with PNG
 * pages, RTF with an embedded PNG), PDF files from the export and from the PDF printer, and
 * printing through QtReportPrinter. Most tests build one report with examinationReport() or
 * exactTextReport() and write it into a QTemporaryDir. Pixel sizes are checked against A4 at 200
 * dpi. PDF texts are read back with the external pdftotext tool, and tests that need it skip
 * themselves when it is not on the PATH.
 */
#include "TestFiles.h"
#include "core/Error.h"
#include "output/layout/BuiltInLayout.h"
#include "output/layout/Fr3Reader.h"
#include "output/layout/PdfTextLayer.h"
#include "output/layout/ReportExport.h"
#include "output/layout/ReportExportFormats.h"
#include "output/layout/ReportPreparer.h"
#include "output/layout/ReportPrinter.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace rezori {
namespace {

// A fixed moment passed to prepareReport, so the print time shown in every report is predictable
// and can be searched for in the PDF text.
const QDateTime kNow(QDate(2026, 12, 13), QTime(9, 30, 15));

// The text of a PDF file as poppler reads it; empty when poppler is absent.
QString pdfText(const QString& path)
{
    // Looked up on the PATH each time; an empty result makes every text check that follows see an
    // empty string.
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (program.isEmpty())
        return {};
    QProcess process;
    // "-layout" keeps the lines in page order, "-enc UTF-8" matches the fromUtf8 below, and "-"
    // sends the text to standard output instead of a file.
    process.start(program, {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), path,
                               QStringLiteral("-")});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

bool havePoppler()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// The built-in layout filled as for an examination with four report images.
PreparedReport examinationReport()
{
    Layout layout = builtInLayout();
    layout.setText("hostname", QStringLiteral("测试市人民医院"));
    // Tag 4 makes the title band arrange four pictures, matching the four pictures set below.
    layout.setBandTag("ReportTitle1", 4);
    // A solid blue picture, so a pixel sampled inside a picture's area can be told apart from the
    // white page.
    QImage picture(320, 240, QImage::Format_RGB32);
    picture.fill(QColor(0, 0, 255));
    for (const char* name : {"Picture1", "Picture2", "Picture3", "Picture4"})
        layout.setPicture(QString::fromLatin1(name), picture);
    ReportFields fields;
    fields.set("name", QStringLiteral("李四"));
    fields.set("csid", QStringLiteral("US20261213001"));
    fields.set("baogaoriqi", QStringLiteral("2026-12-13 09:12:00"));
    fields.set("jinchasuojian", QStringLiteral("肝脏大小形态正常，包膜光滑。"));
    fields.set("jianchajielun", QStringLiteral("肝脏未见明显异常"));
    fields.set("baogaodoc", QStringLiteral("王医生"));
    return prepareReport(layout, fields, kNow);
}

TEST(ReportExport, NumbersPagePicturesBeforeTheSuffix)
{
    // The page number goes before the last suffix of the file name only: a dot in a folder name is
    // not taken as a suffix, and a name without a suffix just gets ".2" appended.
    EXPECT_EQ(numberedPagePath("/img/a/PrtFmt.jpg", 1), QStringLiteral("/img/a/PrtFmt.1.jpg"));
    EXPECT_EQ(numberedPagePath("/img/a.b/PrtFmt", 2), QStringLiteral("/img/a.b/PrtFmt.2"));
}

TEST(ReportExport, WritesA4PagesAsJpegAt200Dpi)
{
    QTemporaryDir folder;
    const PreparedReport report = examinationReport();
    const QStringList written = exportJpeg(report, folder.filePath("PrtFmt.jpg"));
    // The built-in layout fits on one page, so only the file for page 1 is written, with its
    // number inserted before ".jpg".
    ASSERT_EQ(written, QStringList{folder.filePath("PrtFmt.1.jpg")});

    QImageReader reader(written[0]);
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    const QImage image = reader.read();
    // A4 at 200 dpi: 210 mm × 200 / 25.4 ≈ 1653.5 rounds to 1654, and 297 mm gives ≈ 2338.6, which
    // rounds to 2339.
    EXPECT_EQ(image.size(), QSize(1654, 2339));
    // The first picture is where the arrangement put it, scaled to 200 dpi.
    const PreparedItem* picture = nullptr;
    for (const PreparedItem& item : report.pages[0].items)
        if (item.object.name == QLatin1String("Picture1"))
            picture = &item;
    ASSERT_NE(picture, nullptr);
    // Prepared rectangles are in 96-dpi pixels, so they are scaled by 200/96 to image pixels; a
    // point at x = 96 lands at x = 200.
    const QPointF centre = picture->object.rect.center() * (200.0 / 96.0);
    const QColor colour = image.pixelColor(centre.toPoint());
    EXPECT_LT(colour.red(), 40);
    EXPECT_GT(colour.blue(), 200);
    // The corner lies in the page margin, where nothing is drawn.
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white));
}

// Every entry of the export menu writes files another program reads back.
TEST(ReportExport, EveryMenuFormatWritesReadableFiles)
{
    QTemporaryDir folder;
    const PreparedReport report = examinationReport();
    for (const ReportExportEntry& entry : reportExportFormats()) {
        SCOPED_TRACE(entry.caption);
        // Each format is written under its own suffix, so files from different entries do not
        // overwrite one another in the shared folder.
        const QString path = folder.filePath(QStringLiteral("report.") + QString::fromLatin1(entry.suffix));
        const QStringList written = exportReport(report, entry.format, path, QStringLiteral("李四"));
        ASSERT_FALSE(written.isEmpty());
        for (const QString& file : written)
            EXPECT_TRUE(QFileInfo(file).size() > 0) << qPrintable(file);
        switch (entry.format) {
        case ReportExportFormat::Bmp:
        case ReportExportFormat::Tiff:
            EXPECT_EQ(QImageReader(written[0]).size(), QSize(1654, 2339));
            break;
        case ReportExportFormat::Html: {
            QFile html(written[0]);
            ASSERT_TRUE(html.open(QIODevice::ReadOnly));
            // The HTML page refers to its page picture by a relative name, numbered the same way
            // as numberedPagePath, and that picture lies beside it in the same folder.
            EXPECT_TRUE(html.readAll().contains("<img src=\"report.1.png\""));
            EXPECT_EQ(QImageReader(folder.filePath("report.1.png")).size(), QSize(1654, 2339));
            break;
        }
        case ReportExportFormat::Rtf: {
            QFile rtf(path);
            ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
            const QByteArray bytes = rtf.readAll();
            EXPECT_TRUE(bytes.startsWith("{\\rtf1"));
            // The page is embedded as a PNG whose picture size in the RTF equals the 1654 × 2339
            // page pixels.
            EXPECT_TRUE(bytes.contains("\\pngblip\\picw1654\\pich2339"));
            break;
        }
        default:
            break;
        }
    }
}

TEST(ReportExport, RefusesToClaimAFileItCouldNotWrite)
{
    const PreparedReport report = examinationReport();
    // Writing into a folder that does not exist must throw rather than return as if the file were
    // written.
    EXPECT_THROW(writePageJpeg(report.pages[0], "/nonexistent-folder/PrtFmt.jpg"), Error);
    EXPECT_THROW(exportPdf(report, "/nonexistent-folder/report.pdf"), Error);
}

TEST(ReportExport, PdfCarriesTheNamesAndTextsOfTheReport)
{
    if (!havePoppler())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QTemporaryDir folder;
    const QString path = folder.filePath("report.pdf");
    exportPdf(examinationReport(), path, QStringLiteral("李四"));
    const QString text = pdfText(path);
    // The title, the filled fields, the fixed label and the print time built from kNow must all
    // come back as text, not as drawn shapes only.
    for (const char* expected : {"测试市人民医院", "超声检查报告单", "李四", "US20261213001", "2026-12-13",
             "肝脏大小形态正常，包膜光滑。", "肝脏未见明显异常", "报告医生:", "王医生", "打印时间:2026-12-13 09:30:15"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << qPrintable(text);
}

// Texts whose characters the CJK fonts draw with glyphs they share with
// radicals (人, 民, 见, 门, 大, 小), and digits after Latin letters, a space,
// "×" and a Chinese comma, which the fonts' shaping swaps for unmapped variants.
constexpr const char* kExactTexts[] = {"测试市人民医院", "门诊 大小 未见", "约65mm×28mm，面积12.5cm²，误差±0.5mm",
    "CDFI 3级 ABCxyz 0123456789……", "US20261213001"};

// Fills the built-in layout with kExactTexts, which contain the characters named in the comment
// above, so a text layer that is read back can be compared exactly.
PreparedReport exactTextReport()
{
    Layout layout = builtInLayout();
    layout.setText("hostname", QString::fromUtf8(kExactTexts[0]));
    ReportFields fields;
    fields.set("name", QString::fromUtf8(kExactTexts[1]));
    fields.set("csid", QString::fromUtf8(kExactTexts[4]));
    fields.set("jinchasuojian", QString::fromUtf8(kExactTexts[2]));
    fields.set("jianchajielun", QString::fromUtf8(kExactTexts[3]));
    return prepareReport(layout, fields, kNow);
}

// The two ways a report becomes a PDF file: the export and a PDF printer
// (what the printer dialog's "print to file" uses).
struct PdfWay {
    const char* name;
    // Plain function pointer; the captureless lambdas below convert to it.
    void (*write)(const PreparedReport& report, const QString& path);
};
const PdfWay kPdfWays[] = {
    {"export", [](const PreparedReport& report, const QString& path) { exportPdf(report, path); }},
    {"printer", [](const PreparedReport& report, const QString& path) {
         QtReportPrinter printer(path);
         // ASSERT inside the lambda only returns from the lambda; the test goes on and then fails
         // on the missing text.
         ASSERT_TRUE(printer.print(report, PrintRequest())) << qPrintable(printer.errorMessage());
     }},
};

TEST(PdfTextLayer, ReadsBackExactlyAsTypedBothWays)
{
    if (!havePoppler())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const PreparedReport report = exactTextReport();
    QTemporaryDir folder;
    for (const PdfWay& way : kPdfWays) {
        const QString path = folder.filePath(QString::fromLatin1(way.name) + ".pdf");
        // The same prepared report goes through both ways, so a difference in the read-back text
        // comes from the way the PDF was written.
        way.write(report, path);
        const QString text = pdfText(path);
        for (const char* expected : kExactTexts)
            EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << way.name << ": " << expected << "\n"
                                                                      << qPrintable(text);
    }
}

TEST(PdfTextLayer, KeepsARadicalThatWasTyped)
{
    if (!havePoppler())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    Layout layout = builtInLayout();
    // The last character is a typed radical, not the ordinary character it looks like, and it must
    // come back as the radical that was typed.
    layout.setText("hostname", QStringLiteral("部首⼈"));
    QTemporaryDir folder;
    const QString path = folder.filePath("radical.pdf");
    exportPdf(prepareReport(layout, ReportFields(), kNow), path);
    EXPECT_TRUE(pdfText(path).contains(QStringLiteral("部首⼈")));
}

TEST(PdfTextLayer, CorrectsOnceAndLeavesOtherFilesAlone)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("report.pdf");
    exportPdf(exactTextReport(), path);
    // exportPdf has already corrected the text layer, so these bytes are the corrected file.
    const QByteArray corrected = test::readFile(path);
    correctPdfTextLayer(path, {});  // nothing left to correct: no second update
    EXPECT_EQ(test::readFile(path), corrected);

    const QString notPdf = folder.filePath("not.pdf");
    QFile file(notPdf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Begins like a PDF but has no cross-reference section, so the correction must refuse it with
    // a MalformedFile error.
    file.write("%PDF-1.4\nnot really\n");
    file.close();
    try {
        correctPdfTextLayer(notPdf, {});
        FAIL() << "a file without cross-reference was taken";
    } catch (const Error& e) {
        EXPECT_EQ(e.code(), ErrorCode::MalformedFile);
    }
}

TEST(ReportPrinting, PrintsTheChosenPagesIntoAPdfPrinter)
{
    if (!havePoppler())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    Layout layout = readFr3(test::readFile(test::fixture("fr3/small.fr3")));
    ReportFields fields;
    QStringList lines;
    for (int i = 1; i <= 60; ++i)
        lines.append(QStringLiteral("所见%1").arg(i));
    fields.set("findings", lines.join("\n"));
    const PreparedReport report = prepareReport(layout, fields, kNow);
    // Sixty findings lines overflow the small layout onto at least three pages, so page 2 has
    // pages on both sides of it.
    ASSERT_GE(report.pages.size(), 3u);

    QTemporaryDir folder;
    const QString path = folder.filePath("printed.pdf");
    QtReportPrinter printer(path);
    PrintRequest request;
    // The range is 1-based and inclusive, so only the second page is printed.
    request.fromPage = 2;
    request.toPage = 2;
    ASSERT_TRUE(printer.print(report, request)) << qPrintable(printer.errorMessage());
    const QString text = pdfText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("页脚 2"))) << qPrintable(text);
    EXPECT_FALSE(text.contains(QStringLiteral("页脚 1")));
    EXPECT_FALSE(text.contains(QStringLiteral("页脚 3")));
    // The title band is only on page 1, so its text must be absent when only page 2 is printed.
    EXPECT_FALSE(text.contains(QStringLiteral("人民医院")));  // the title is on page 1
}

TEST(ReportPrinting, AnUnknownQueueIsAFailureNotASuccess)
{
    QtReportPrinter printer;
    PrintRequest request;
    // No printer queue has this name, so print() must report failure and name the queue in its
    // message.
    request.printerName = QStringLiteral("没有这台打印机");
    EXPECT_FALSE(printer.print(examinationReport(), request));
    EXPECT_TRUE(printer.errorMessage().contains(QStringLiteral("没有这台打印机")));
}

}  // namespace
}  // namespace rezori
