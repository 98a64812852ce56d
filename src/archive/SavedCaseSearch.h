#pragma once

#include "archive/CaseSearchCriteria.h"

#include <QString>

namespace rezori {

// The case search's conditions kept between uses in "Select.ini" (GBK, in
// the program directory): the ticks in [select], the values in [value]. The
// consulting doctor and the follow-up tick have keys of their own
// ("check_HuiZhenDoc", "sq_HuiZhenDoc", "check_suifang"); where a file has
// none, they are read from the keys they once shared with the reporting
// doctor and the positive/negative tick.
class SavedCaseSearch {
public:
    static QString fileName() { return QStringLiteral("Select.ini"); }

    // Restores what the file holds onto `criteria`; a missing file changes
    // nothing. A file that cannot be read throws Error.
    static void restore(const QString& path, CaseSearchCriteria& criteria);
    // Throws Error(FileUnwritable) when the file cannot be written.
    static void save(const QString& path, const CaseSearchCriteria& criteria);
};

}  // namespace rezori
