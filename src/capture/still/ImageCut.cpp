/*
 * Reads the configured cut rectangle and fits it to the actual frame before each capture.
 */
#include "capture/still/ImageCut.h"

#include "capture/still/StillKeys.h"

namespace rezori {

QRect storedImageCut(TSystemParams& params)
{
    return {readInteger(params, keys::ImageCutLeft), readInteger(params, keys::ImageCutTop),
        readInteger(params, keys::ImageCutWidth), readInteger(params, keys::ImageCutHeight)};
}

// Stored (0,0 768×0) on a 640×480 frame: height 0 becomes 480, the intersection gives (0,0
// 640×480), and clamped is true.
FittedCut fitCutToFrame(const QRect& stored, QSize frame)
{
    const QRect whole({0, 0}, frame);
    QRect rect = stored;
    if (stored.width() <= 0) {
        rect.setLeft(0);
        rect.setWidth(frame.width());
    }
    if (stored.height() <= 0) {
        rect.setTop(0);
        rect.setHeight(frame.height());
    }
    rect &= whole;
    if (rect.isEmpty())
        rect = whole;
    return {rect, rect != stored};
}

}  // namespace rezori
