#pragma once

#include <QDateTime>

namespace rezori {

// The release state of a report, as its row stores it.
struct ReportRelease {
    bool released = false;
    QDateTime examinationDate;
};

// A report may be changed while it is not released, or within the edit time
// limit (minutes) counted from the examination date.
bool withinEditTimeLimit(const ReportRelease& release, int limitMinutes, const QDateTime& now);

}  // namespace rezori
