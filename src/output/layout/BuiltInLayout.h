#pragma once

#include "output/layout/LayoutModel.h"

namespace rezori {

// The layout printed when a record's layout file cannot be loaded: the
// A4 report of the station's "a4.fr3", compiled into the program. Its title
// band "ReportTitle1" arranges the report pictures by its tag.
Layout builtInLayout();

}  // namespace rezori
