#pragma once

#include <QRect>
#include <QSize>

namespace rezori {

// Thumbnails are shown 120 × 90 on a grid of 122 × 92.
inline constexpr QSize kThumbnailSize {120, 90};
inline constexpr int kThumbnailPitchX = 122;
inline constexpr int kThumbnailPitchY = 92;

// Columns of a strip box `boxWidth` pixels wide: width / 120 rounded to the
// nearest integer, halves to even (540 gives 4, 660 gives 6); at least one.
int stripColumns(int boxWidth);

// Where thumbnail `index` (0-based) goes with `columns` columns.
QRect thumbnailRect(int index, int columns);

}  // namespace rezori
