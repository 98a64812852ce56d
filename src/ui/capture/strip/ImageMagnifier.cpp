/*
 * A frameless tool-tip label that shows a picture scaled to fit 640×480 with its aspect kept. The
 * window is sized to the picture plus the frame and placed so its top-right corner sits at the
 * given point. A mouse press anywhere on it hides it.
 */
#include "ui/capture/strip/ImageMagnifier.h"

#include <QImage>

namespace rezori {

namespace {

constexpr QSize kMagnifiedSize {640, 480};

}  // namespace

ImageMagnifier::ImageMagnifier(QWidget* parent) : QLabel(parent, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("ImageMagnifier"));
    setFrameShape(QFrame::Box);
    setAlignment(Qt::AlignCenter);
}

void ImageMagnifier::showPicture(const QImage& picture, const QPoint& topRight)
{
    if (picture.isNull())
        return;
    // Scaling keeps the aspect ratio, so for example a 1920×1080 image becomes 640×360 and a
    // 320×240 one is enlarged to 640×480.
    const QPixmap pixmap = QPixmap::fromImage(picture.scaled(kMagnifiedSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    setPixmap(pixmap);
    // The frame takes space on both sides, so twice its width is added in each direction.
    resize(pixmap.size() + QSize(2 * frameWidth(), 2 * frameWidth()));
    // Moving left by the window's own width puts its right edge at topRight.
    move(topRight - QPoint(width(), 0));
    show();
    raise();
}

void ImageMagnifier::mousePressEvent(QMouseEvent*)
{
    hide();
}

}  // namespace rezori
