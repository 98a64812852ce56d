#pragma once

#include <QRect>
#include <QSize>

namespace rezori {

class TSystemParams;

// The rectangle of "/config/ImageCut" cut out of every still frame.
QRect storedImageCut(TSystemParams& params);

// The part of the frame a capture keeps. A zero or negative width or height
// takes the whole frame in that direction; a rectangle reaching outside the
// frame keeps what lies inside; one wholly outside takes the whole frame.
struct FittedCut {
    QRect rect;
    bool clamped = false;  // differs from the stored rectangle
};
FittedCut fitCutToFrame(const QRect& stored, QSize frame);

}  // namespace rezori
