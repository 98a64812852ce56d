/*
 * Turns a case search into two outputs that read through a CaseArchive cursor with the same
 * condition and sort. The spreadsheet streams the fixed caseColumns list row by row. The print
 * list buffers rows in memory with every column and is capped at maxRows.
 */
#include "workflow/archive/CaseListOutput.h"

#include "archive/CaseColumns.h"
#include "output/list/CaseListReport.h"

#include <QSqlField>

namespace rezori {

namespace {

// Text, and any value that matches no case, ends as a text column.
SpreadsheetColumnKind spreadsheetKind(CaseColumnKind kind)
{
    switch (kind) {
    case CaseColumnKind::DateTime:
        return SpreadsheetColumnKind::DateTime;
    case CaseColumnKind::Number:
        return SpreadsheetColumnKind::Number;
    case CaseColumnKind::Text:
        break;
    }
    return SpreadsheetColumnKind::Text;
}

}  // namespace

QString spreadsheetFileName(const QString& chosen)
{
    // The suffix test ignores case, so "list.XLSX" is kept while "list" becomes "list.xlsx".
    if (chosen.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        return chosen;
    return chosen + QStringLiteral(".xlsx");
}

SpreadsheetExportResult exportCaseList(const Connection& connection, const SqlCondition& condition,
    const CaseSort& sort, const QString& path, qint64 totalRows, const SpreadsheetProgress& progress)
{
    std::vector<SpreadsheetColumn> columns;
    for (const CaseColumn& column : caseColumns())
        columns.push_back({QString::fromUtf8(column.title), spreadsheetKind(column.kind)});
    const std::unique_ptr<CaseCursor> rows = CaseArchive(connection).read(condition, sort);
    // Each call of the callback fills one row's values in caseColumns order, matching the header
    // titles, and returns false once the cursor runs out.
    return writeSpreadsheet(
        path, columns,
        [&](QVariantList& values) {
            if (!rows->next())
                return false;
            const QSqlRecord row = rows->row();
            values.clear();
            for (const CaseColumn& column : caseColumns())
                values << row.value(QString::fromLatin1(column.column));
            return true;
        },
        totalRows, progress);
}

CaseListPrint printCaseList(const Connection& connection, const SqlCondition& condition, const CaseSort& sort,
    const QString& programDirectory, int maxRows)
{
    CaseListPrint print;
    QList<QSqlRecord> found;
    const std::unique_ptr<CaseCursor> rows = CaseArchive(connection).read(condition, sort, CaseRowColumns::All);
    while (rows->next()) {
        // One row past maxRows is read to detect the cut: with maxRows 100 and 150 rows, the 101st
        // next() succeeds, cut is set and found stays 100.
        if (found.size() == maxRows) {
            print.cut = true;
            break;
        }
        found << rows->row();
    }
    print.found = static_cast<int>(found.size());
    QStringList columns;
    // Column names come from the first row; with no rows the list gets no columns and zero rows.
    if (!found.isEmpty())
        for (int i = 0; i < found.first().count(); ++i)
            columns << found.first().fieldName(i);
    const ListRows list = caseListRows(columns, print.found, [&found](int row) {
        QVariantList values;
        const QSqlRecord& record = found.at(row);
        for (int i = 0; i < record.count(); ++i)
            values << record.value(i);
        return values;
    });
    print.list = prepareCaseList(programDirectory, list);
    return print;
}

}  // namespace rezori
