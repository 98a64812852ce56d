/*
 * Builds the printed case list: it finds the list layout under the program folder regardless of
 * letter case, wraps the search rows under the dataset names layouts expect, and prepares them as
 * a list report.
 */
#include "output/list/CaseListReport.h"

#include "core/station/CaseInsensitivePath.h"
#include "output/layout/BuiltInLayout.h"
#include "output/layout/Fr3Reader.h"

namespace rezori {

namespace {

const QString kLayoutFile = QStringLiteral("reportformat/病案管理-病人列表.fr3");

}  // namespace

QString caseListLayoutPath(const QString& programDirectory)
{
    const QString found = findCaseInsensitive(programDirectory, kLayoutFile);
    // When no case-insensitive match exists, the exact path is still returned, so loadLayout gets
    // a path even for a missing file.
    return found.isEmpty() ? programDirectory + kLayoutFile : found;
}

ListRows caseListRows(QStringList columns, int count, ListRows::RowReader read)
{
    // "dbMqry" and "db" are the dataset names layouts may use for these rows.
    return ListRows(std::move(columns), count, std::move(read), {QStringLiteral("dbMqry"), QStringLiteral("db")});
}

Layout loadCaseListLayout(const QString& programDirectory)
{
    return loadLayout(caseListLayoutPath(programDirectory), builtInListLayout);
}

PreparedList prepareCaseList(const QString& programDirectory, const ListRows& rows, const QDateTime& now)
{
    return prepareListReport(loadCaseListLayout(programDirectory), rows, now);
}

}  // namespace rezori
