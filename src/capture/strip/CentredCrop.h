#pragma once

#include <QImage>
#include <QRect>
#include <optional>

namespace rezori {

// The automatic crop of a report slot: a white picture of the same size with
// the rectangle `area` of `picture` copied into its centre, at left
// (width − area width) / 2 and top (height − area height) / 2, each truncated
// toward zero. Nothing when the picture is empty or the rectangle is empty or
// lies wholly outside the picture ("裁剪参数出错").
std::optional<QImage> centredCrop(const QImage& picture, const QRect& area);

}  // namespace rezori
