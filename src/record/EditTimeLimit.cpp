/*
 * Unreleased reports may always be edited; released ones only within limitMinutes after a valid
 * examination date.
 */
#include "record/EditTimeLimit.h"

namespace rezori {

bool withinEditTimeLimit(const ReportRelease& release, int limitMinutes, const QDateTime& now)
{
    if (!release.released)
        return true;
    // Whole minutes are truncated: 90 seconds against a limit of 1 gives 1 ≤ 1, so editing is
    // allowed.
    return release.examinationDate.isValid() && release.examinationDate.secsTo(now) / 60 <= limitMinutes;
}

}  // namespace rezori
