#pragma once

#include "output/layout/ListRows.h"
#include "output/layout/ReportPreparer.h"

#include <QDateTime>
#include <QString>

namespace rezori {

// The layout of the printed list of cases: "病案管理-病人列表.fr3" in the
// folder "reportformat" of the program folder (letter case aside), or the
// built-in list when that file is missing or cannot be read.
QString caseListLayoutPath(const QString& programDirectory);
Layout loadCaseListLayout(const QString& programDirectory);

// The rows of the case search as the list layout sees them: the dataset
// "dbMqry", the name list layouts were written for, also answering to "db";
// the columns as the search selects them.
ListRows caseListRows(QStringList columns, int count, ListRows::RowReader read);

// The list of cases laid out on pages, one master-data row for each of the
// rows, for the report preview.
PreparedList prepareCaseList(
    const QString& programDirectory, const ListRows& rows, const QDateTime& now = QDateTime::currentDateTime());

}  // namespace rezori
