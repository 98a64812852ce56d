#pragma once

#include "output/layout/LayoutModel.h"

namespace rezori {

// Layouts name script handlers that run before a band prints; scripts are
// never run. The handlers of the reference layout are done by the engine
// instead: "ReportTitle1OnBeforePrint" arranges the report pictures of the
// title band by its tag (see PictureArrangement). Returns false, leaving the
// band as designed, for any other handler.
bool runBeforePrintHandler(LayoutBand& band, double bandWidth);

}  // namespace rezori
