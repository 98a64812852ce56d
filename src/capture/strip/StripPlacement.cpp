/*
 * Maps a strip box width to a column count and a 0-based thumbnail index to its rectangle on the
 * 122 × 92 grid.
 */
#include "capture/strip/StripPlacement.h"

#include "capture/PanelLayout.h"

#include <algorithm>

namespace rezori {

int stripColumns(int boxWidth)
{
    return std::max(1, roundHalfToEven(double(boxWidth) / kThumbnailSize.width()));
}

QRect thumbnailRect(int index, int columns)
{
    const int row = index / columns;
    const int column = index % columns;
    // Example: index 5 with 4 columns is row 1, column 1, giving a rectangle at (122, 92).
    return {QPoint(column * kThumbnailPitchX, row * kThumbnailPitchY), kThumbnailSize};
}

}  // namespace rezori
