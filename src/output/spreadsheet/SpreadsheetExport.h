#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

namespace rezori {

// What a column holds, which decides how its cells are written.
enum class SpreadsheetColumnKind {
    Text,  // as it stands, never read as a number ("0012" keeps its zeros)
    DateTime,  // an Excel date: "yyyy-mm-dd hh:mm:ss", or "yyyy-mm-dd" at midnight
    Number,
};

struct SpreadsheetColumn {
    QString title;
    SpreadsheetColumnKind kind = SpreadsheetColumnKind::Text;
};

// A sheet holds at most this many rows, the title row included.
constexpr qint64 kSpreadsheetMaxRows = 1048576;

// Fills the next row's values in the order of the columns and returns true,
// or returns false when there are no more rows. A null value or an empty text
// leaves its cell empty. Date-times come as QDateTime or QDate, or as the
// database's text ("yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd"); numbers as numbers
// or their decimal text. A value that is not what its column holds is written
// as text rather than lost.
using SpreadsheetRowSource = std::function<bool(QVariantList& row)>;

// Called after each row with the rows written so far and the total the caller
// gave; returning false cancels the export.
using SpreadsheetProgress = std::function<bool(qint64 written, qint64 total)>;

struct SpreadsheetExportResult {
    qint64 rowsWritten = 0;  // rows of values, the title row not counted
    bool cancelled = false;  // nothing was written under the target name
    bool sheetFull = false;  // the sheet's last row was reached with rows left over
};

// Writes an .xlsx workbook with one sheet: row 1 the columns' titles, then
// one row for each row of the source, up to the sheet's last row. Rows are
// streamed to disk as they come (libxlsxwriter's constant-memory mode). The
// file is written under a temporary name in the target's folder and renamed
// over the target only when it is complete, so a failure or a cancel leaves
// an existing file as it was and no partial one. Texts longer than a cell
// holds (32 767 characters) are cut there. Throws Error (FileUnwritable),
// naming the file, when it cannot be written.
SpreadsheetExportResult writeSpreadsheet(const QString& path, const std::vector<SpreadsheetColumn>& columns,
    const SpreadsheetRowSource& rows, qint64 totalRows = 0, const SpreadsheetProgress& progress = {});

}  // namespace rezori
