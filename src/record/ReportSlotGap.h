#pragma once

#include <QImage>
#include <QString>
#include <array>
#include <optional>

namespace rezori {

// The filled report pictures must be the first ones: with k slots filled,
// each of slots 1..k must hold a picture. Returns the refusal naming the
// first empty one ("报告图片[2]为空,…"), or nothing when there is no gap.
std::optional<QString> reportSlotGap(const std::array<QImage, 6>& pictures);

}  // namespace rezori
