/*
 * Shows the strip's thumbnails as Tmyimage children of a canvas inside a scroll area, laid out in
 * columns that fit the viewport width. thumbnails_ is kept in step with the strip's order, so an
 * index refers to the same image in both. ImageStrip signals drive it: reset and reorder rebuild
 * everything, add appends one, and a changed picture or caption redraws one. Hovering highlights
 * the thumbnail, makes it current and can open the magnifier. The context menu runs image commands
 * on the clicked index.
 */
#include "ui/capture/strip/ImageStripBox.h"

#include "capture/strip/CaptureBufferCopy.h"
#include "capture/strip/StripAndSlots.h"
#include "capture/strip/StripKeys.h"
#include "capture/strip/StripPlacement.h"
#include "capture/strip/ThumbnailCaptions.h"
#include "core/config/SystemParams.h"
#include "core/station/CaseInsensitivePath.h"
#include "ui/capture/strip/ImageMagnifier.h"
#include "ui/capture/strip/Tmyimage.h"

#include <QContextMenuEvent>
#include <QDateTime>
#include <QImageReader>
#include <QMenu>
#include <QMessageBox>
#include <QScrollBar>
#include <QTimer>

namespace rezori {

namespace {

// After a capture or a reload the box settles before it scrolls to its end.
constexpr int kScrollToEndDelayMs = 100;

}  // namespace

ImageStripBox::ImageStripBox(StripAndSlots& content, TSystemParams& params, QString stationFolder, QWidget* parent)
    : QScrollArea(parent), content_(content), params_(params), stationFolder_(std::move(stationFolder))
{
    setObjectName(QStringLiteral("ScrollBox_Images"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Thumbnails live on this canvas, and placeThumbnails sizes it to the viewport width and the
    // height of the grid.
    canvas_ = new QWidget(this);
    canvas_->setObjectName(QStringLiteral("StripCanvas"));
    setWidget(canvas_);
    highlight_ = new QFrame(canvas_);
    highlight_->setFrameShape(QFrame::Box);
    highlight_->setStyleSheet(QStringLiteral("QFrame { border: 2px solid #0000FF; }"));
    highlight_->hide();
    magnifier_ = new ImageMagnifier(this);

    const ImageStrip& strip = content_.strip();
    connect(&strip, &ImageStrip::reset, this, [this] {
        rebuild();
        scrollToEndSoon();
    });
    connect(&strip, &ImageStrip::reordered, this, &ImageStripBox::rebuild);
    // addThumbnail appends, so this relies on index being the strip's last position.
    connect(&strip, &ImageStrip::added, this, [this](int index) {
        verticalScrollBar()->setValue(0);
        addThumbnail(index);
        placeThumbnails();
        scrollToEndSoon();
    });
    connect(&strip, &ImageStrip::thumbnailChanged, this, &ImageStripBox::refreshPicture);
    // Both the tooltip and the picture are redrawn for the changed image.
    connect(&strip, &ImageStrip::captionChanged, this, [this](int index) {
        refreshCaption(index);
        refreshPicture(index);
    });
    rebuild();
}

// The highlight is hidden before the thumbnails it may surround are deleted, and the widgets are
// then rebuilt one per strip image.
void ImageStripBox::rebuild()
{
    highlight_->hide();
    for (Tmyimage* thumbnail : thumbnails_)
        delete thumbnail;
    thumbnails_.clear();
    for (int index = 0; index < content_.strip().count(); ++index)
        addThumbnail(index);
    placeThumbnails();
}

void ImageStripBox::addThumbnail(int index)
{
    auto* thumbnail = new Tmyimage(index, canvas_);
    connect(thumbnail, &Tmyimage::entered, this, &ImageStripBox::hovered);
    connect(thumbnail, &Tmyimage::left, this, [this] {
        highlight_->hide();
        // The magnifier is hidden on leave only with hover magnifying on; one opened from the menu
        // stays until it is clicked.
        if (readBool(params_, keys::HoverMagnifier))
            magnifier_->hide();
    });
    connect(thumbnail, &Tmyimage::magnifyRequested, this, &ImageStripBox::magnify);
    connect(thumbnail, &Tmyimage::droppedOn, this, [this](int from, int to) { content_.strip().move(from, to); });
    thumbnails_.push_back(thumbnail);
    refreshCaption(index);
    refreshPicture(index);
    thumbnail->show();
}

void ImageStripBox::placeThumbnails()
{
    // Columns come from the viewport width, and each thumbnail's rectangle from its index and that
    // column count.
    const int columns = stripColumns(viewport()->width());
    for (int index = 0; index < int(thumbnails_.size()); ++index)
        thumbnails_[size_t(index)]->setGeometry(thumbnailRect(index, columns));
    const QRect last = thumbnails_.empty() ? QRect() : thumbnailRect(int(thumbnails_.size()) - 1, columns);
    // With no thumbnails, QRect() has bottom -1, so the canvas gets height 2.
    canvas_->resize(viewport()->width(), last.bottom() + 3);
}

void ImageStripBox::refreshPicture(int index)
{
    const StripImage& image = content_.strip().at(index);
    // An image marked for deletion shows the shared deletion picture in place of its thumbnail.
    const QImage picture = image.markedForDeletion ? deletionPicture() : image.thumbnail;
    thumbnails_[size_t(index)]->setPixmap(QPixmap::fromImage(picture));
}

void ImageStripBox::refreshCaption(int index)
{
    thumbnails_[size_t(index)]->setToolTip(thumbnailHint(index, content_.strip().at(index).printSlot));
}

void ImageStripBox::hovered(int index)
{
    content_.strip().setCurrent(index);
    // The frame is 2 pixels larger on each side and stacked under the thumbnail, so only its blue
    // border shows around it.
    highlight_->setGeometry(thumbnails_[size_t(index)]->geometry().adjusted(-2, -2, 2, 2));
    highlight_->show();
    highlight_->stackUnder(thumbnails_[size_t(index)]);
    if (readBool(params_, keys::HoverMagnifier))
        magnify(index);
}

void ImageStripBox::magnify(int index)
{
    // The magnifier's top-right corner goes to the window's right edge, 20 pixels below its top,
    // so it opens beside the window.
    const QRect page = window()->geometry();
    // The full image file is read, not the thumbnail; an unreadable file gives a null image, which
    // showPicture ignores.
    magnifier_->showPicture(QImageReader(content_.strip().at(index).path).read(), QPoint(page.right(), page.top() + 20));
}

QMenu* ImageStripBox::contextMenuFor(int index)
{
    // Only one menu exists at a time: the previous one is deleted before a new one is built for
    // this index.
    delete menu_;
    menu_ = new QMenu(this);
    content_.strip().setCurrent(index);
    menu_->addAction(QStringLiteral("放大查看图片"), this, [this, index] { magnify(index); });
    menu_->addAction(QStringLiteral("另存到缓冲区"), this, [this, index] { saveToCaptureBuffer(index); });
    menu_->addAction(QStringLiteral("图像处理"), this, [this, index] { emit imageProcessingRequested(index); });
    menu_->addAction(QStringLiteral("删除图片"), this, [this, index] { content_.markForDeletion(index); });
    menu_->addAction(QStringLiteral("还原图片"), this, [this, index] { content_.restore(index); });
    QMenu* send = menu_->addMenu(QStringLiteral("发送到打印图片盒"));
    // One entry per report slot, numbered 1..kCount, with the number as the keyboard accelerator.
    for (int slot = 1; slot <= ReportSlots::kCount; ++slot) {
        send->addAction(QStringLiteral("打印图片盒[&%1]").arg(slot), this, [this, index, slot] {
            if (!content_.sendToSlot(index, slot))
                QMessageBox::warning(this, QStringLiteral("发送到打印图片盒"), QStringLiteral("图像文件无法读取!"));
        });
    }
    QAction* showAfterCapture = menu_->addAction(QStringLiteral("采集图像后自动显示图像"));
    showAfterCapture->setCheckable(true);
    showAfterCapture->setChecked(readBool(params_, keys::ShowStripAfterCapture));
    // Toggling writes the flag and saves the params at once.
    connect(showAfterCapture, &QAction::toggled, this, [this](bool on) {
        writeBool(params_, keys::ShowStripAfterCapture, on);
        params_.Save();
    });
    return menu_;
}

void ImageStripBox::contextMenuEvent(QContextMenuEvent* event)
{
    // The event position is mapped into canvas coordinates; if the child there is not a Tmyimage,
    // no menu opens.
    const auto* thumbnail = qobject_cast<Tmyimage*>(canvas_->childAt(canvas_->mapFrom(this, event->pos())));
    if (thumbnail)
        contextMenuFor(thumbnail->index())->popup(event->globalPos());
}

void ImageStripBox::saveToCaptureBuffer(int index)
{
    // An empty path from copyToCaptureBuffer means the copy failed.
    if (copyToCaptureBuffer(content_.strip().at(index).path, stationFolder_, QDateTime::currentDateTime()).isEmpty())
        QMessageBox::warning(this, QStringLiteral("另存到缓冲区"), QStringLiteral("保存到后台失败!"));
    else
        QMessageBox::information(this, QStringLiteral("另存到缓冲区"), QStringLiteral("保存到后台成功!"));
}

QImage ImageStripBox::deletionPicture()
{
    // The deletion picture is loaded once and cached; after the first call it is never null.
    if (deletionPicture_.isNull()) {
        const QString file = findCaseInsensitive(stationFolder_, QStringLiteral("backimage/resyle.jpg"));
        QImageReader reader(file);
        reader.setScaledSize(kThumbnailSize);
        // A missing file or a failed read both fall through to a light gray picture of thumbnail
        // size.
        deletionPicture_ = file.isEmpty() ? QImage() : reader.read();
        if (deletionPicture_.isNull()) {
            deletionPicture_ = QImage(kThumbnailSize, QImage::Format_RGB32);
            deletionPicture_.fill(Qt::lightGray);
        }
    }
    return deletionPicture_;
}

void ImageStripBox::scrollToEndSoon()
{
    // The timer uses this box as its context, so it does nothing once the box is gone, and the
    // maximum is read when it fires.
    QTimer::singleShot(kScrollToEndDelayMs, this, [this] { verticalScrollBar()->setValue(verticalScrollBar()->maximum()); });
}

void ImageStripBox::showEvent(QShowEvent* event)
{
    QScrollArea::showEvent(event);
    // The viewport width is reliable only once the box is shown, so the grid is placed again and
    // the view starts at the top.
    placeThumbnails();
    verticalScrollBar()->setValue(0);
}

void ImageStripBox::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    // A new width can change the column count, so every thumbnail is placed again.
    placeThumbnails();
}

}  // namespace rezori
