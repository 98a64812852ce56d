#include "output/list/CaseListReport.h"

#include "core/station/CaseInsensitivePath.h"
#include "output/layout/BuiltInLayout.h"
#include "output/layout/Fr3Reader.h"

namespace rezori {

namespace {

const QString kFolder = QStringLiteral("reportformat");
const QString kLayoutName = QStringLiteral("病案管理-病人列表.fr3");

}  // namespace

QString caseListLayoutPath(const QString& programDirectory)
{
    const QString found = findCaseInsensitive(programDirectory + kFolder, kLayoutName);
    return found.isEmpty() ? programDirectory + kFolder + u'/' + kLayoutName : found;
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
