#pragma once

#include "output/layout/LayoutModel.h"
#include "output/layout/PreparedReport.h"
#include "output/layout/ReportFields.h"

#include <QDateTime>

namespace rezori {

// Lays the layout out on pages for one row of data. Each report page of the
// layout prints its report title once (before or after the page header, as
// the page says), then its data bands (header, master data once for the row,
// footer) in the order of the designer, then the summary; the page header
// and footer repeat on every page. Text objects stretch to their content and
// push the objects below them down; a band that does not fit goes to a new
// page, and one taller than a page is split between lines of its texts.
// Texts referring to the page count are prepared twice.
PreparedReport prepareReport(const Layout& layout, const ReportFields& fields,
    const QDateTime& now = QDateTime::currentDateTime());

}  // namespace rezori
