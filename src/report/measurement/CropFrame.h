#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace rezori {

// Which part of the crop frame a drag takes: its inside (moves the frame),
// an edge or a corner (resizes it), or nothing.
enum class CropGrip { None, Move, Left, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

// The green crop frame of "表格裁剪": what the mouse takes at a point (an
// edge within `margin` pixels), the hint shown for it, and the frame after
// a drag, kept inside the picture and at least 4 pixels wide and high.
namespace crop_frame {

CropGrip gripAt(const QRect& frame, const QPoint& point, int margin = 10);
QString hint(CropGrip grip);
QRect dragged(const QRect& start, CropGrip grip, const QPoint& delta, const QSize& picture);

}  // namespace crop_frame

}  // namespace rezori
