/*
 * Shows one report slot as a label: the picture scaled to fit, or the caption 图[ N ] while it
 * holds none, framed by whichever style sheet setSelected picks. A left press emits clicked and
 * records where the press happened. Moving past the drag distance with the left button held starts
 * a move drag whose MIME data names this slot. A drop is accepted for any MIME data that names an
 * image source, and is passed on through dropped with this slot's number, so the receiver decides
 * what the drop means.
 */
#include "ui/capture/strip/ReportSlotView.h"

#include "ui/capture/strip/ImageSourceMime.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>

namespace rezori {

namespace {

// Frame colours of a selected and an unselected slot (255 and 8388608 as
// Windows colour values).
const QString kSelectedFrame = QStringLiteral("QLabel { border: 2px solid #FF0000; background: #F4F4F4; color: #808080; }");
const QString kUnselectedFrame = QStringLiteral("QLabel { border: 2px solid #000080; background: #F4F4F4; color: #808080; }");

}  // namespace

ReportSlotView::ReportSlotView(int slot, QWidget* parent) : QLabel(parent), slot_(slot)
{
    setObjectName(QStringLiteral("ReportSlot%1").arg(slot));
    setAlignment(Qt::AlignCenter);
    setAcceptDrops(true);
    setToolTip(QStringLiteral("  请拖放图片到图片盒内，图片1-6将被打印到报告中！"));
    setSelected(false);
    // picture_ is still null here, so the slot starts out showing its caption.
    showPicture();
}

void ReportSlotView::setPicture(const QImage& picture)
{
    picture_ = picture;
    showPicture();
}

void ReportSlotView::setSelected(bool selected)
{
    setStyleSheet(selected ? kSelectedFrame : kUnselectedFrame);
}

void ReportSlotView::showPicture()
{
    if (picture_.isNull()) {
        setPixmap(QPixmap());
        setText(QStringLiteral("图[ %1 ]").arg(slot_));
    } else {
        // Scaling to contentsRect keeps the picture inside the 2px border, and KeepAspectRatio
        // stops it from being stretched. resizeEvent calls this again, so the picture follows the
        // label's size.
        setPixmap(QPixmap::fromImage(picture_.scaled(contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
}

void ReportSlotView::mousePressEvent(QMouseEvent* event)
{
    pressPosition_ = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        emit clicked(slot_);
    event->accept();
}

void ReportSlotView::mouseMoveEvent(QMouseEvent* event)
{
    // A slot without a picture is never dragged. A press that stays within startDragDistance
    // remains a click.
    if (picture_.isNull() || !(event->buttons() & Qt::LeftButton)
        || (event->position().toPoint() - pressPosition_).manhattanLength() < QApplication::startDragDistance())
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(imageSourceMime({ImageSource::Kind::Slot, slot_}));
    drag->setPixmap(pixmap().scaled(60, 45, Qt::KeepAspectRatio));
    // Only a move is offered. exec runs its own loop until the drag ends.
    drag->exec(Qt::MoveAction, Qt::MoveAction);
}

void ReportSlotView::mouseDoubleClickEvent(QMouseEvent*)
{
    if (!picture_.isNull())
        emit doubleClicked(slot_);
}

void ReportSlotView::dragEnterEvent(QDragEnterEvent* event)
{
    if (imageSourceOf(event->mimeData()))
        event->acceptProposedAction();
}

void ReportSlotView::dropEvent(QDropEvent* event)
{
    // This is reached only when dragEnterEvent accepted, so the data always names an image source.
    event->acceptProposedAction();
    emit dropped(slot_, event->mimeData());
}

void ReportSlotView::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    showPicture();
}

}  // namespace rezori
