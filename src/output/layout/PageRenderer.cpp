/*
 * Paints prepared pages with QPainter. paintPage switches on antialiasing and paints the items in
 * their stored order, so later items cover earlier ones. paintItem chooses the drawing routine by
 * object kind. renderPage makes a white image at the requested resolution and scales the painter,
 * so all drawing stays in 96-dpi layout pixels.
 */
#include "output/layout/PageRenderer.h"

#include "output/layout/TextContent.h"

#include <QPainter>
#include <QPolygonF>


namespace rezori {

namespace {

QPen framePen(const LayoutFrame& frame)
{
    QPen pen(frame.color, frame.width, frame.style);
    // Square caps extend each side by half the pen width, so the sides of a frame meet fully at
    // the corners.
    pen.setCapStyle(Qt::SquareCap);
    return pen;
}

void paintFrame(QPainter& painter, const LayoutObject& object)
{
    const LayoutFrame& frame = object.frame;
    // Nothing is drawn without sides, with a width of zero or less, or with an invalid color.
    if (!frame.lines || frame.width <= 0 || !frame.color.isValid())
        return;
    painter.setPen(framePen(frame));
    const QRectF& r = object.rect;
    if (frame.lines & FrameLeft)
        painter.drawLine(r.topLeft(), r.bottomLeft());
    if (frame.lines & FrameRight)
        painter.drawLine(r.topRight(), r.bottomRight());
    if (frame.lines & FrameTop)
        painter.drawLine(r.topLeft(), r.topRight());
    if (frame.lines & FrameBottom)
        painter.drawLine(r.bottomLeft(), r.bottomRight());
}

void paintPicture(QPainter& painter, const LayoutObject& object)
{
    const QImage& picture = object.picture;
    if (picture.isNull())
        return;
    const QRectF& r = object.rect;
    QSizeF size = picture.size();
    // The picture's own size is converted to layout pixels from its resolution, so a 600 px
    // picture at 300 dpi (about 11811 dots per metre) becomes 192 px. Without a resolution, image
    // pixels count as layout pixels.
    if (picture.dotsPerMeterX() > 0 && picture.dotsPerMeterY() > 0)
        size = QSizeF(picture.width() * 96.0 / (picture.dotsPerMeterX() * 0.0254),
            picture.height() * 96.0 / (picture.dotsPerMeterY() * 0.0254));
    if (object.stretched)
        size = object.keepAspectRatio ? size.scaled(r.size(), Qt::KeepAspectRatio) : r.size();
    QRectF target(r.topLeft(), size);
    if (object.center)
        target.moveCenter(r.center());
    painter.save();
    // Clipping keeps a picture that is larger than its object inside it; save and restore undo the
    // clip and the render hint.
    painter.setClipRect(r, Qt::IntersectClip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture);
    painter.restore();
}

void paintLine(QPainter& painter, const LayoutObject& object)
{
    const LayoutFrame& frame = object.frame;
    if (frame.width <= 0 || !frame.color.isValid())
        return;
    painter.setPen(framePen(frame));
    const QRectF& r = object.rect;
    // Without diagonal, a line is horizontal unless its width is 0 and its height is not, which
    // makes it vertical.
    if (object.diagonal)
        painter.drawLine(r.topLeft(), r.bottomRight());
    else if (r.height() == 0 || r.width() != 0)
        painter.drawLine(r.topLeft(), r.topRight());
    else
        painter.drawLine(r.topLeft(), r.bottomLeft());
}

void paintShape(QPainter& painter, const LayoutObject& object)
{
    const QRectF& r = object.rect;
    // The outline is drawn only with a usable frame, and the fill only with a valid fill color.
    painter.setPen(object.frame.width > 0 && object.frame.color.isValid() ? framePen(object.frame) : QPen(Qt::NoPen));
    painter.setBrush(object.fill.isValid() ? QBrush(object.fill) : QBrush(Qt::NoBrush));
    switch (object.shape) {
    case ShapeKind::Rectangle:
        painter.drawRect(r);
        break;
    case ShapeKind::RoundRectangle: {
        // A quarter of the shorter side, so a 40 x 20 rectangle gets corners with a radius of 5.
        const double radius = qMin(r.width(), r.height()) / 4;
        painter.drawRoundedRect(r, radius, radius);
        break;
    }
    case ShapeKind::Ellipse:
        painter.drawEllipse(r);
        break;
    case ShapeKind::Triangle:
        painter.drawPolygon(QPolygonF({QPointF(r.center().x(), r.top()), r.bottomRight(), r.bottomLeft()}));
        break;
    case ShapeKind::Diamond:
        painter.drawPolygon(QPolygonF({QPointF(r.center().x(), r.top()), QPointF(r.right(), r.center().y()),
            QPointF(r.center().x(), r.bottom()), QPointF(r.left(), r.center().y())}));
        break;
    case ShapeKind::Diagonal1:
        painter.drawLine(r.bottomLeft(), r.topRight());
        break;
    case ShapeKind::Diagonal2:
        painter.drawLine(r.topLeft(), r.bottomRight());
        break;
    }
    // Resets the brush so that later items do not inherit this shape's fill.
    painter.setBrush(Qt::NoBrush);
}

void paintItem(QPainter& painter, const PreparedItem& item)
{
    const LayoutObject& object = item.object;
    switch (object.kind) {
    // The fill goes first, the content next (shifted by the item's contentOffset) and the frame
    // last, on top.
    case LayoutObjectKind::Memo:
    case LayoutObjectKind::RichText:
        if (object.fill.isValid())
            painter.fillRect(object.rect, object.fill);
        TextContent(item).draw(painter, object.rect, item.contentOffset);
        paintFrame(painter, object);
        break;
    case LayoutObjectKind::Picture:
        if (object.fill.isValid())
            painter.fillRect(object.rect, object.fill);
        paintPicture(painter, object);
        paintFrame(painter, object);
        break;
    case LayoutObjectKind::Line:
        paintLine(painter, object);
        break;
    case LayoutObjectKind::Shape:
        paintShape(painter, object);
        break;
    }
}

}  // namespace

void paintPage(QPainter& painter, const PreparedPage& page)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const PreparedItem& item : page.items)
        paintItem(painter, item);
    painter.restore();
}

QSize pagePixelSize(const PreparedPage& page, double dpi)
{
    return QSize(qRound(page.paperMm.width() / 25.4 * dpi), qRound(page.paperMm.height() / 25.4 * dpi));
}

QImage renderPage(const PreparedPage& page, double dpi)
{
    QImage image(pagePixelSize(page, dpi), QImage::Format_RGB32);
    image.fill(Qt::white);
    // Dots per metre from dpi: 200 dpi gives about 7874.
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    QPainter painter(&image);
    // At 200 dpi the factor is about 2.083, so paintPage can keep drawing in 96-dpi units.
    painter.scale(dpi / 96.0, dpi / 96.0);
    paintPage(painter, page);
    return image;
}

}  // namespace rezori
