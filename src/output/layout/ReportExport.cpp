/*
 * Writes prepared reports out as files. A report can go out as one JPEG per page, named with its
 * page number, or be painted page by page through a paged device into a PDF. The PDF's text layer
 * is then corrected. exportPdf paints first and lets the writer close the file. Only then does it
 * append the correction, which reads the finished file back. paintReport and correctReportPdf can
 * also be called separately.
 */
#include "output/layout/ReportExport.h"

#include "core/Error.h"
#include "output/layout/PageRenderer.h"
#include "output/layout/PdfTextLayer.h"

#include <QFileInfo>
#include <QImageWriter>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

namespace rezori {

QString numberedPagePath(const QString& path, int page)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    // The stem drops the suffix and its dot, so "a/PrtFmt.jpg" with page 2 gives "a/PrtFmt.2.jpg";
    // a path without a suffix simply gets ".2".
    const QString stem = suffix.isEmpty() ? path : path.left(path.size() - suffix.size() - 1);
    return stem + u'.' + QString::number(page) + (suffix.isEmpty() ? QString() : u'.' + suffix);
}

void writePageJpeg(const PreparedPage& page, const QString& path, const JpegExport& options)
{
    const QImage image = renderPage(page, options.dpi);
    QSaveFile file(path);
    // A failed open skips encoding. A failed open, a failed encode or a failed commit all end in
    // the same error, and an uncommitted QSaveFile leaves any existing file as it was.
    bool written = file.open(QIODevice::WriteOnly);
    if (written) {
        QImageWriter writer(&file, "jpg");
        writer.setQuality(options.quality);
        written = writer.write(image);
    }
    if (!written || !file.commit())
        throw Error(ErrorCode::FileUnwritable, QStringLiteral("报告图片无法写入: ") + path);
}

QStringList exportJpeg(const PreparedReport& report, const QString& path, const JpegExport& options)
{
    QStringList written;
    // Pages are numbered from 1. An empty report writes nothing and returns an empty list. An
    // error stops the loop, leaving the earlier pages written.
    for (std::size_t i = 0; i < report.pages.size(); ++i) {
        const QString pagePath = numberedPagePath(path, static_cast<int>(i + 1));
        writePageJpeg(report.pages[i], pagePath, options);
        written.append(pagePath);
    }
    return written;
}

namespace {

QPageLayout paperLayout(const PreparedPage& page)
{
    const QSizeF paper = page.paperMm;
    const bool landscape = paper.width() > paper.height();
    // The page size is given in portrait dimensions, and orientation carries the rest: 297×210 mm
    // paper becomes 210×297 in landscape.
    const QSizeF portrait = landscape ? paper.transposed() : paper;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter), landscape ? QPageLayout::Landscape
                                                                            : QPageLayout::Portrait,
        QMarginsF());
}

}  // namespace

bool paintReport(QPagedPaintDevice& device, const PreparedReport& report, int fromPage, int toPage)
{
    const int count = static_cast<int>(report.pages.size());
    fromPage = qMax(1, fromPage);
    // A toPage of 0 or less means the last page, and a larger one is clamped to the count. An
    // empty report, or a fromPage past the end, returns false before anything is touched.
    toPage = toPage <= 0 ? count : qMin(toPage, count);
    if (fromPage > toPage)
        return false;
    // The first page's paper is set before painting begins, so that page gets its own size as
    // well; each later page sets its paper just before newPage.
    device.setPageLayout(paperLayout(report.pages[static_cast<std::size_t>(fromPage - 1)]));
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (int n = fromPage; n <= toPage; ++n) {
        const PreparedPage& page = report.pages[static_cast<std::size_t>(n - 1)];
        if (n > fromPage) {
            device.setPageLayout(paperLayout(page));
            if (!device.newPage())
                return false;
        }
        painter.save();
        // Layout pixels are 96 dpi, so at the PDF writer's 300 dpi one layout pixel spans 3.125
        // device units.
        painter.scale(device.logicalDpiX() / 96.0, device.logicalDpiY() / 96.0);
        paintPage(painter, page);
        painter.restore();
    }
    return painter.end();
}

void exportPdf(const PreparedReport& report, const QString& path, const QString& title)
{
    bool painted = false;
    {
        QPdfWriter writer(path);
        writer.setCreator(QStringLiteral("RezoriUS"));
        writer.setTitle(title);
        writer.setResolution(300);
        painted = paintReport(writer, report);
    }  // the writer closes the file
    // The correction reads the file back, so it runs only after a successful paint and after the
    // writer has gone out of scope.
    if (!painted)
        throw Error(ErrorCode::FileUnwritable, QStringLiteral("PDF 文件无法写入: ") + path);
    correctReportPdf(path, report);
}

void correctReportPdf(const QString& path, const PreparedReport& report)
{
    QString drawn;
    for (const PreparedPage& page : report.pages) {
        // Rich text adds its plain text and other items their resolved text, joined without
        // separators. Together they give every character painted, which decides the radicals that
        // stay.
        for (const PreparedItem& item : page.items)
            drawn += item.richDocument ? item.richDocument->toPlainText() : item.object.text;
    }
    correctPdfTextLayer(path, drawn);
}

}  // namespace rezori
