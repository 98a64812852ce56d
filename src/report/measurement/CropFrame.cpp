/*
 * Works out the part of the crop frame under the mouse, the hint text for that part, and the frame
 * after a drag. Hit-testing treats a band of margin pixels around each edge as that edge, with
 * corners taking priority over edges. Dragging treats right and bottom as one past the frame. It
 * clamps every moved edge so the frame stays inside the picture and at least kSmallest pixels wide
 * and high.
 */
#include "report/measurement/CropFrame.h"

#include <algorithm>
#include <cstdlib>

namespace rezori::crop_frame {

namespace {

// The smallest width and height a drag can leave.
constexpr int kSmallest = 4;

struct GripLook {
    CropGrip grip;
    const char* hint;
};

constexpr GripLook kHints[] = {
    {CropGrip::Move, "拖动可移动裁剪框!"},
    {CropGrip::Left, "向左方拖动，可同时调节宽度!"},
    {CropGrip::Right, "向右方拖动，可同时调节宽度!"},
    {CropGrip::Top, "向上方拖动，可同时调节高度!"},
    {CropGrip::Bottom, "向下方拖动，可同时调节高度!"},
    {CropGrip::TopLeft, "向左上方拖动，可同时调节宽度和高度!"},
    {CropGrip::TopRight, "向右上方拖动，可同时调节宽度和高度!"},
    {CropGrip::BottomLeft, "向左下方拖动，可同时调节宽度和高度!"},
    {CropGrip::BottomRight, "向右下方拖动，可同时调节宽度和高度!"},
};

}  // namespace

CropGrip gripAt(const QRect& frame, const QPoint& point, int margin)
{
    // Points outside the frame enlarged by the margin on every side take nothing.
    if (!frame.adjusted(-margin, -margin, margin, margin).contains(point))
        return CropGrip::None;
    const bool left = std::abs(point.x() - frame.left()) <= margin;
    // Left takes precedence. On a frame narrower than two margins, a point near both vertical
    // edges counts as left, and top likewise wins over bottom.
    const bool right = !left && std::abs(point.x() - frame.right()) <= margin;
    const bool top = std::abs(point.y() - frame.top()) <= margin;
    const bool bottom = !top && std::abs(point.y() - frame.bottom()) <= margin;
    // Corners are tested before single edges. For example, with a frame at (100,100) of size
    // 200x100 and margin 10, the point (105,195) is BottomLeft.
    if (top && left)
        return CropGrip::TopLeft;
    if (top && right)
        return CropGrip::TopRight;
    if (bottom && left)
        return CropGrip::BottomLeft;
    if (bottom && right)
        return CropGrip::BottomRight;
    if (left)
        return CropGrip::Left;
    if (right)
        return CropGrip::Right;
    if (top)
        return CropGrip::Top;
    if (bottom)
        return CropGrip::Bottom;
    // A point inside the frame but away from the edges moves it. Points in the outer band beside
    // the frame but near no edge take nothing.
    return frame.contains(point) ? CropGrip::Move : CropGrip::None;
}

QString hint(CropGrip grip)
{
    for (const GripLook& look : kHints)
        if (look.grip == grip)
            return QString::fromUtf8(look.hint);
    // A grip without a hint, such as None, gives an empty string.
    return {};
}

QRect dragged(const QRect& start, CropGrip grip, const QPoint& delta, const QSize& picture)
{
    // The picture is treated as at least kSmallest in each direction, so the clamp ranges below
    // are not inverted for a tiny picture.
    const int width = std::max(picture.width(), kSmallest);
    const int height = std::max(picture.height(), kSmallest);
    int left = start.left();
    int top = start.top();
    int right = start.left() + start.width();  // one past the frame
    int bottom = start.top() + start.height();
    if (grip == CropGrip::Move) {
        // The move is clamped so the frame stays inside the picture. For example, a 100x50 frame
        // at (10,10) in a 200x100 picture dragged by (150,0) moves by 90 and ends at x 100.
        const int dx = std::clamp(delta.x(), -left, width - right);
        const int dy = std::clamp(delta.y(), -top, height - bottom);
        return start.translated(dx, dy);
    }
    const bool movesLeft = grip == CropGrip::Left || grip == CropGrip::TopLeft || grip == CropGrip::BottomLeft;
    const bool movesRight = grip == CropGrip::Right || grip == CropGrip::TopRight || grip == CropGrip::BottomRight;
    const bool movesTop = grip == CropGrip::Top || grip == CropGrip::TopLeft || grip == CropGrip::TopRight;
    const bool movesBottom = grip == CropGrip::Bottom || grip == CropGrip::BottomLeft || grip == CropGrip::BottomRight;
    if (movesLeft)
        left = std::clamp(left + delta.x(), 0, right - kSmallest);
    if (movesRight)
        right = std::clamp(right + delta.x(), left + kSmallest, width);
    if (movesTop)
        top = std::clamp(top + delta.y(), 0, bottom - kSmallest);
    if (movesBottom)
        bottom = std::clamp(bottom + delta.y(), top + kSmallest, height);
    return QRect(left, top, right - left, bottom - top);
}

}  // namespace rezori::crop_frame
