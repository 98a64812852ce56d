#pragma once

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace rezori::rtf {

// RTF measures lengths in twips (1/1440 inch); QTextDocument lays out in
// pixels of a 96 dpi screen, so one pixel is 15 twips.
inline constexpr qreal kTwipsPerPixel = 15.0;

// The largest length a document may carry (22 inches, the page size limit of
// the word processors); larger values from hostile input are clamped to it.
inline constexpr int kMaxTwips = 31680;

// The narrowest table cell: cell edges closer than this are one column edge
// to the reader.
inline constexpr int kMinCellTwips = 30;

inline int clampTwips(int twips)
{
    return std::clamp(twips, -kMaxTwips, kMaxTwips);
}

inline qreal twipsToPixels(int twips)
{
    return clampTwips(twips) / kTwipsPerPixel;
}

inline int pixelsToTwips(qreal pixels)
{
    if (!std::isfinite(pixels))
        return 0;
    return static_cast<int>(std::lround(std::clamp(pixels * kTwipsPerPixel, qreal(-kMaxTwips), qreal(kMaxTwips))));
}

}  // namespace rezori::rtf
