/*
 * Counts the filled report slots and turns that count into picture rectangles and a band height,
 * using a six-row table of pictures per row and picture width. arrangeReportPictures lays the
 * pictures left to right, wraps after perRow, centres each row in the band and starts them just
 * below the rule.
 */
#include "output/PictureArrangement.h"

#include <QSet>

#include <array>

namespace rezori {

namespace {

constexpr double kCentimetre = 37.7953;
constexpr double kGap = 5;

// One row of the table: pictures per row and the width of each (0: a third
// of the band width less 80).
struct ArrangementRow {
    int count;
    int perRow;
    double widthCm;
};

constexpr std::array<ArrangementRow, 6> kArrangements{{
    {1, 1, 9},
    {2, 2, 8},
    {3, 3, 0},
    {4, 2, 7},
    {5, 3, 0},
    {6, 3, 0},
}};

}  // namespace

int reportPictureCount(const QList<int>& filledSlots)
{
    QSet<int> filled;
    // Slots outside 1..6 and repeats are dropped: {1, 2, 5, 5, 7} gives 3.
    for (int slot : filledSlots)
        if (slot >= 1 && slot <= 6)
            filled.insert(slot);
    return static_cast<int>(filled.size());
}

PictureArrangement arrangeReportPictures(int count, double bandWidth, double ruleTop)
{
    PictureArrangement arrangement;
    count = qBound(0, count, 6);
    if (count == 0) {
        arrangement.bandHeight = ruleTop;
        arrangement.ruleVisible = false;
        return arrangement;
    }
    const ArrangementRow& row = kArrangements[static_cast<std::size_t>(count - 1)];
    // For 4 pictures the width is 7 × 37.7953 = 264.57 and the height is 198.43; with bandWidth
    // 718 the row is 534.13 wide, so left = 91.93.
    const double width = row.widthCm > 0 ? row.widthCm * kCentimetre : (bandWidth - 80) / 3;
    const double height = width * 3 / 4;
    const double top = ruleTop + 2;
    const double rowWidth = row.perRow * width + (row.perRow - 1) * kGap;
    const double left = (bandWidth - rowWidth) / 2;
    for (int picture = 1; picture <= count; ++picture) {
        const int column = (picture - 1) % row.perRow;
        const int line = (picture - 1) / row.perRow;
        arrangement.shown.push_back(
            {picture, QRectF(left + column * (width + kGap), top + line * (height + kGap), width, height)});
    }
    const bool twoRows = count > row.perRow;
    // Four pictures at ruleTop 100 need two lines, so the band ends at 102 + 2 × 198.43 + 2 =
    // 500.85.
    arrangement.bandHeight = twoRows ? top + 2 * height + 2 : top + height - 2;
    return arrangement;
}

}  // namespace rezori
