/*
 * Draws one buffer image as a fixed square tile that a left click selects or deselects. It reports
 * hover, leave and magnify requests with the loaded picture. The picture is read from the path
 * once, in the constructor. A file that fails to load gives a black tile that sends no hover and
 * keeps its magnify entry disabled.
 */
#include "ui/capture/background/BufferTile.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace rezori {

namespace {

constexpr int kFrame = 3;

}  // namespace

BufferTile::BufferTile(QString path, int number, QWidget* parent)
    : QWidget(parent), path_(std::move(path)), picture_(path_)
{
    setFixedSize(kSize, kSize);
    setToolTip(QStringLiteral("第 %1 幅").arg(number));
    setAttribute(Qt::WA_Hover);
}

void BufferTile::setSelected(bool selected)
{
    // Skips the repaint when the state does not change.
    if (selected_ == selected)
        return;
    selected_ = selected;
    update();
}

void BufferTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (!picture_.isNull()) {
        const QRect inside = rect().adjusted(kFrame, kFrame, -kFrame, -kFrame);
        // Fits the picture inside the frame, keeping its aspect ratio. A 640×480 picture in the
        // 131×131 inside becomes 131×98, centred.
        QRect target(QPoint(), picture_.size().scaled(inside.size(), Qt::KeepAspectRatio));
        target.moveCenter(inside.center());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, picture_);
    }
    QPen frame(selected_ ? QColor(Qt::blue) : QColor(Qt::black), kFrame);
    frame.setJoinStyle(Qt::MiterJoin);
    painter.setPen(frame);
    // The rectangle is inset by half the pen width, so the 3-pixel stroke lies wholly inside the
    // tile.
    painter.drawRect(QRectF(rect()).adjusted(kFrame / 2.0, kFrame / 2.0, -kFrame / 2.0, -kFrame / 2.0));
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void BufferTile::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        setSelected(!selected_);
}

void BufferTile::enterEvent(QEnterEvent*)
{
    if (!picture_.isNull())
        emit hovered(picture_);
}

void BufferTile::leaveEvent(QEvent*)
{
    emit left();
}

void BufferTile::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    QAction* magnify = menu.addAction(QStringLiteral("放大查看"));
    // Disabled when the file did not load.
    magnify->setEnabled(!picture_.isNull());
    if (menu.exec(event->globalPos()) == magnify)
        emit magnifyRequested(picture_);
}

}  // namespace rezori
