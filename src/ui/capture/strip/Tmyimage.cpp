/*
 * A fixed-size thumbnail label that reports hover, middle-click and double-click through signals
 * carrying its index, and that serves as both drag source and drop target. Its drag offers copy or
 * move, with copy as the default, and the MIME data names a thumbnail and this index. A drop is
 * taken only from another thumbnail, never from itself or from a report slot, and is reported as
 * droppedOn(from, to).
 */
#include "ui/capture/strip/Tmyimage.h"

#include "capture/strip/StripPlacement.h"
#include "ui/capture/strip/ImageSourceMime.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>

namespace rezori {

Tmyimage::Tmyimage(int index, QWidget* parent) : QLabel(parent), index_(index)
{
    // Object names count from 1, so index 0 is Tmyimage1. setIndex later changes index_ but leaves
    // this name as it is.
    setObjectName(QStringLiteral("Tmyimage%1").arg(index + 1));
    setFixedSize(kThumbnailSize);
    setScaledContents(true);
    setAcceptDrops(true);
}

void Tmyimage::enterEvent(QEnterEvent*)
{
    emit entered(index_);
}

void Tmyimage::leaveEvent(QEvent*)
{
    emit left(index_);
}

void Tmyimage::mousePressEvent(QMouseEvent* event)
{
    // Magnifying needs a picture. The press point is recorded for every button, because
    // mouseMoveEvent measures the drag distance from it.
    if (event->button() == Qt::MiddleButton && !pixmap().isNull())
        emit magnifyRequested(index_);
    pressPosition_ = event->position().toPoint();
}

void Tmyimage::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton)
        || (event->position().toPoint() - pressPosition_).manhattanLength() < QApplication::startDragDistance())
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(imageSourceMime({ImageSource::Kind::Thumbnail, index_}));
    if (!pixmap().isNull())
        drag->setPixmap(pixmap().scaled(kThumbnailSize / 2));
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}

void Tmyimage::mouseDoubleClickEvent(QMouseEvent*)
{
    if (!pixmap().isNull())
        emit magnifyRequested(index_);
}

void Tmyimage::dragEnterEvent(QDragEnterEvent* event)
{
    const std::optional<ImageSource> source = imageSourceOf(event->mimeData());
    // Refusing here keeps slot drags and the thumbnail's own drag from reaching dropEvent, which
    // repeats the same test anyway.
    if (source && source->kind == ImageSource::Kind::Thumbnail && source->index != index_)
        event->acceptProposedAction();
}

void Tmyimage::dropEvent(QDropEvent* event)
{
    const std::optional<ImageSource> source = imageSourceOf(event->mimeData());
    if (!source || source->kind != ImageSource::Kind::Thumbnail || source->index == index_)
        return;
    event->acceptProposedAction();
    emit droppedOn(source->index, index_);
}

}  // namespace rezori
