#pragma once

#include "output/layout/PreparedReport.h"

#include <QString>
#include <QStringList>

#include <span>

namespace rezori {

// The formats of the preview's export menu "导出".
enum class ReportExportFormat { Html, Jpeg, Bmp, Tiff, Rtf, Pdf };

struct ReportExportEntry {
    ReportExportFormat format;
    const char* caption;  // the menu entry
    const char* suffix;  // of the file offered
    const char* filter;  // for the file dialog
};

std::span<const ReportExportEntry> reportExportFormats();
const ReportExportEntry& reportExportEntry(ReportExportFormat format);

// Writes the report as `path` in the format and returns the files written:
// pictures one file per page with the page number before the suffix (at
// 200 dpi), HTML as a page showing those pictures (PNG beside it), RTF as a
// document with one picture per page for word processors, PDF with texts as
// text. Throws Error when a file cannot be written.
QStringList exportReport(const PreparedReport& report, ReportExportFormat format, const QString& path,
    const QString& title = {});

}  // namespace rezori
