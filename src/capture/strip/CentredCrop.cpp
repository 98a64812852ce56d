/*
 * Paints the visible part of the area onto a white canvas the size of the picture.
 */
#include "capture/strip/CentredCrop.h"

#include <QPainter>

namespace rezori {

std::optional<QImage> centredCrop(const QImage& picture, const QRect& area)
{
    const QRect inside = area.intersected(picture.rect());
    if (picture.isNull() || area.isEmpty() || inside.isEmpty())
        return std::nullopt;
    QImage result(picture.size(), QImage::Format_RGB32);
    result.fill(Qt::white);
    // On a 640×480 picture, area (100,50 320×240) lands at (160,120). An area starting at x −20 is
    // drawn 20 pixels further right, keeping its place within the area.
    const QPoint destination((picture.width() - area.width()) / 2, (picture.height() - area.height()) / 2);
    QPainter painter(&result);
    painter.drawImage(destination + (inside.topLeft() - area.topLeft()), picture, inside);
    painter.end();
    return result;
}

}  // namespace rezori
