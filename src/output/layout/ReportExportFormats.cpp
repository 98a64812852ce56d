/*
 * Maps each entry of the export menu to a writer. BMP and TIFF files, and the PNG pages behind
 * HTML, are page pictures rendered at 200 dpi. RTF embeds those same PNG pictures as hex data.
 * JPEG and PDF are handed to ReportExport. Failures in this file's own writing and encoding raise
 * Error with FileUnwritable.
 */
#include "output/layout/ReportExportFormats.h"

#include "core/Error.h"
#include "output/layout/PageRenderer.h"
#include "output/layout/ReportExport.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

namespace rezori {

namespace {

constexpr double kDpi = 200;
// A twip is 1/1440 inch, so at 200 dpi one pixel is 7.2 twips; a page 1654 pixels wide gets a
// picwgoal of 11909.
constexpr double kTwipsPerPixel = 1440.0 / kDpi;

// The array order is the order reportExportFormats hands out; the captions and filters are shown
// exactly as written.
constexpr ReportExportEntry kFormats[] = {
    {ReportExportFormat::Html, "导出到html", "html", "HTML 文件 (*.html)"},
    {ReportExportFormat::Jpeg, "导出到JPG", "jpg", "JPEG 图片 (*.jpg)"},
    {ReportExportFormat::Bmp, "导出到BMP", "bmp", "BMP 图片 (*.bmp)"},
    {ReportExportFormat::Tiff, "导出到TIFF", "tif", "TIFF 图片 (*.tif)"},
    {ReportExportFormat::Rtf, "导出到World文档", "rtf", "RTF 文档 (*.rtf)"},
    {ReportExportFormat::Pdf, "导出到PDF文档", "pdf", "PDF 文档 (*.pdf)"},
};

void writeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // A short write also counts as failure. Without a commit, QSaveFile discards its temporary
    // file and the target is left as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Error(ErrorCode::FileUnwritable, QStringLiteral("导出文件无法写入: ") + path);
}

QByteArray encode(const QImage& image, const char* format)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // Every format is given the same quality value, and each image writer applies it in its own
    // way.
    writer.setQuality(90);
    if (!writer.write(image))
        throw Error(ErrorCode::FileUnwritable, QStringLiteral("报告图片无法编码: ") + writer.errorString());
    return buffer.data();
}

QStringList exportPictures(const PreparedReport& report, const QString& path, const char* format)
{
    QStringList written;
    for (std::size_t i = 0; i < report.pages.size(); ++i) {
        const QString pagePath = numberedPagePath(path, static_cast<int>(i + 1));
        // Each page is rendered and encoded in memory before its file is opened, so an encoding
        // error creates no file for that page.
        writeFile(pagePath, encode(renderPage(report.pages[i], kDpi), format));
        written << pagePath;
    }
    return written;
}

QString htmlEscaped(const QString& text)
{
    return text.toHtmlEscaped();
}

QStringList exportHtml(const PreparedReport& report, const QString& path, const QString& title)
{
    // The pictures are named after the HTML file with a .png suffix, so "r/rep.html" gets
    // "r/rep.1.png", "r/rep.2.png" and so on beside it.
    const QString base = QFileInfo(path).path() + u'/' + QFileInfo(path).completeBaseName() + QStringLiteral(".png");
    QStringList written = exportPictures(report, base, "png");
    QString html = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title></head><body>\n")
                       .arg(htmlEscaped(title));
    for (const QString& picture : written) {
        // Only the file name goes into src, so each picture is linked relative to the HTML file.
        html += QStringLiteral("<p><img src=\"%1\" style=\"width:100%;max-width:210mm\"></p>\n")
                    .arg(htmlEscaped(QFileInfo(picture).fileName()));
    }
    html += QStringLiteral("</body></html>\n");
    writeFile(path, html.toUtf8());
    // The HTML file comes first in the returned list, followed by its pictures in page order.
    written.prepend(path);
    return written;
}

// One page picture per page, for word processors that open RTF.
QStringList exportRtf(const PreparedReport& report, const QString& path)
{
    // The header declares code page 936, yet the body holds only picture groups and no text.
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg936\\deff0\n";
    for (std::size_t i = 0; i < report.pages.size(); ++i) {
        const QImage image = renderPage(report.pages[i], kDpi);
        if (i > 0)
            rtf += "\\page\n";
        // picw and pich give the picture's size in pixels, while picwgoal and pichgoal give its
        // printed size in twips, keeping the 200 dpi size.
        rtf += "{\\pict\\pngblip\\picw" + QByteArray::number(image.width()) + "\\pich"
               + QByteArray::number(image.height()) + "\\picwgoal" + QByteArray::number(qRound(image.width() * kTwipsPerPixel))
               + "\\pichgoal" + QByteArray::number(qRound(image.height() * kTwipsPerPixel)) + "\n";
        const QByteArray hex = encode(image, "png").toHex();
        // The PNG bytes are written as hex, 128 digits (64 bytes) per line.
        for (qsizetype at = 0; at < hex.size(); at += 128)
            rtf += hex.mid(at, 128) + '\n';
        rtf += "}\n";
    }
    rtf += "}\n";
    writeFile(path, rtf);
    return {path};
}

}  // namespace

std::span<const ReportExportEntry> reportExportFormats()
{
    return kFormats;
}

const ReportExportEntry& reportExportEntry(ReportExportFormat format)
{
    for (const ReportExportEntry& entry : kFormats) {
        if (entry.format == format)
            return entry;
    }
    // A value not in the table falls back to the first entry, HTML, rather than failing.
    return kFormats[0];
}

QStringList exportReport(const PreparedReport& report, ReportExportFormat format, const QString& path,
    const QString& title)
{
    switch (format) {
    case ReportExportFormat::Html:
        return exportHtml(report, path, title);
    case ReportExportFormat::Jpeg:
        return exportJpeg(report, path);
    case ReportExportFormat::Bmp:
        return exportPictures(report, path, "bmp");
    case ReportExportFormat::Tiff:
        return exportPictures(report, path, "tiff");
    case ReportExportFormat::Rtf:
        return exportRtf(report, path);
    case ReportExportFormat::Pdf:
        exportPdf(report, path, title);
        return {path};
    }
    // Reached only for a value outside the enumeration; then nothing is written and the list is
    // empty.
    return {};
}

}  // namespace rezori
