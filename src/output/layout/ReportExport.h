#pragma once

#include "output/layout/PreparedReport.h"

#include <QString>
#include <QStringList>

class QPagedPaintDevice;

namespace rezori {

// The picture of a printed report as the examination folder keeps it.
struct JpegExport {
    double dpi = 200;
    int quality = 90;
};

// The path of one page's picture: the page number goes before the suffix
// ("PrtFmt.jpg", page 1 → "PrtFmt.1.jpg").
QString numberedPagePath(const QString& path, int page);

// Writes one page as a JPEG file (under a temporary name, then renamed).
// Throws Error (FileUnwritable) when the file cannot be written.
void writePageJpeg(const PreparedPage& page, const QString& path, const JpegExport& options = {});

// Writes every page as numberedPagePath(path, n) and returns the paths.
// Throws Error when a page cannot be written.
QStringList exportJpeg(const PreparedReport& report, const QString& path, const JpegExport& options = {});

// Paints pages fromPage .. toPage (1-based; 0 for the last) onto a paged
// device, each page on paper of its layout's size, the painter scaled from
// layout pixels to the device's resolution. The device's origin must be the
// paper's corner (a full-page printer, a PDF writer without margins). False
// when the device could not be painted on.
bool paintReport(QPagedPaintDevice& device, const PreparedReport& report, int fromPage = 1, int toPage = 0);

// Writes the report as a PDF file, texts as text that reads back exactly.
// Throws Error when it cannot be written.
void exportPdf(const PreparedReport& report, const QString& path, const QString& title = {});

// Corrects the text layer of a PDF file the report was just painted into by
// Qt (see correctPdfTextLayer). Throws Error when the file cannot be mended.
void correctReportPdf(const QString& path, const PreparedReport& report);

}  // namespace rezori
