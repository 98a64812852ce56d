#pragma once

#include "output/layout/LayoutModel.h"

namespace rezori {

// The layout printed when a record's layout file cannot be loaded: the
// A4 report of the station's "a4.fr3", compiled into the program. Its title
// band "ReportTitle1" arranges the report pictures by its tag.
Layout builtInLayout();

// The list of cases printed when the station's list layout cannot be loaded:
// its "病案管理-病人列表.fr3", compiled in likewise.
Layout builtInListLayout();

}  // namespace rezori
