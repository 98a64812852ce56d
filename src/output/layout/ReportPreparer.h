#pragma once

#include "output/layout/LayoutModel.h"
#include "output/layout/ListRows.h"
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

struct PreparedList {
    PreparedReport report;
    // Fewer than the list's rows only when they would take more than a
    // thousand pages: the rows beyond are left out (and logged).
    int rowsPrinted = 0;
};

// Lays the layout out for a list: as a report, but every master-data band
// (with its children) prints once for each row of the list, in order, and a
// data header that says "ReprintOnNewPage" repeats on each page its master
// data continues on. Texts outside the master data see the first row before
// it, the row being printed on a page break, and the last row after it; a
// list without rows shows its columns empty. [Line#] is the row's number and
// [COUNT(band)] the number of rows of the list.
PreparedList prepareListReport(const Layout& layout, const ListRows& rows,
    const QDateTime& now = QDateTime::currentDateTime());

}  // namespace rezori
