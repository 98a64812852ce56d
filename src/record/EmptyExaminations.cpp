#include "record/EmptyExaminations.h"

#include "core/database/SavePath.h"
#include "core/station/CaseInsensitivePath.h"
#include "record/ExaminationFolders.h"
#include "record/ImageSubPath.h"
#include "record/PatientTable.h"

namespace rezori {

int EmptyExaminations::deleteFrom(const QString& room, const DayRange& days) const
{
    const PatientTable table(connection_);
    int deleted = 0;
    for (const EmptyCandidate& candidate : table.emptyCandidates(room, days)) {
        // The folder is listed right before the delete, and the delete checks
        // every condition again: another station may have used the
        // examination meanwhile.
        const QString subPath = subPathOfStored(candidate.imagePath, roots_.serverImageRoot);
        if (!subPath.isEmpty()
            && !filesMatching(ExaminationFolders::of(paths_, roots_, subPath, QString(), false).image, QStringLiteral("c*.jpg"))
                    .isEmpty())
            continue;
        deleted += table.deleteIfEmpty(candidate.id) ? 1 : 0;
    }
    return deleted;
}

}  // namespace rezori
