/*
 * Counts the non-null pictures and checks that the first that many slots all hold one, so the
 * filled slots must form an unbroken run from slot 1.
 */
#include "record/ReportSlotGap.h"

#include <algorithm>

namespace rezori {

std::optional<QString> reportSlotGap(const std::array<QImage, 6>& pictures)
{
    const auto filled = std::count_if(pictures.begin(), pictures.end(), [](const QImage& image) { return !image.isNull(); });
    // With three pictures filled in slots 1, 3 and 4, k runs 0 to 2, finds slot 2 null at k = 1
    // and names it as [2].
    for (int k = 0; k < filled; ++k) {
        if (pictures[size_t(k)].isNull())
            return QStringLiteral("报告图片[%1]为空,请重新选择要打印的图片,尽量不要为空!").arg(k + 1);
    }
    return std::nullopt;
}

}  // namespace rezori
