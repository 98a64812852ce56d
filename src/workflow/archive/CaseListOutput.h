#pragma once

#include "archive/CaseArchive.h"
#include "output/layout/ReportPreparer.h"
#include "output/spreadsheet/SpreadsheetExport.h"

#include <QString>

namespace rezori {

class Connection;

// The found cases as a spreadsheet: the list's columns with their titles in
// row 1 and the rows below, streamed from the database. Throws Error.
SpreadsheetExportResult exportCaseList(const Connection& connection, const SqlCondition& condition,
    const CaseSort& sort, const QString& path, qint64 totalRows, const SpreadsheetProgress& progress = {});

// The file an export writes: the chosen name with ".xlsx" when it has no
// such suffix.
QString spreadsheetFileName(const QString& chosen);

// The printed list of the found cases ("病案管理-病人列表.fr3"), each row
// with every column of `patient`, at most `maxRows` of them. Throws Error.
struct CaseListPrint {
    PreparedList list;
    int found = 0;  // the rows read, at most maxRows
    bool cut = false;  // more rows were found than read
};
CaseListPrint printCaseList(const Connection& connection, const SqlCondition& condition, const CaseSort& sort,
    const QString& programDirectory, int maxRows);

}  // namespace rezori
