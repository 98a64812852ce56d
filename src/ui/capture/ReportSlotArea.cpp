/*
 * Lays out the six slot views with their heading and, once attach has run, links them to a
 * StripAndSlots. Clicks select a slot and ask for the strip page, double clicks magnify, drops go
 * to dropOnSlot, and the ReportSlots signals repaint pictures and selection marks. The context
 * menu and the four slot buttons act through content_, and the buttons also check that a slot is
 * selected.
 */
#include "ui/capture/ReportSlotArea.h"

#include "capture/PanelLayout.h"
#include "capture/strip/StripAndSlots.h"
#include "core/image/JpegFile.h"
#include "ui/capture/strip/ImageMagnifier.h"
#include "ui/capture/strip/ImageSourceMime.h"
#include "ui/capture/strip/ReportSlotView.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <algorithm>

namespace rezori {

namespace {

// Height in pixels of the heading strip at the top of the area.
constexpr int kHeadingHeight = 24;

}  // namespace

ReportSlotArea::ReportSlotArea(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ReportSlotArea"));
    heading_ = new QLabel(QStringLiteral("打印图片"), this);
    heading_->setObjectName(QStringLiteral("Lbl_PrintImages"));
    heading_->setAlignment(Qt::AlignCenter);
    heading_->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        auto* view = new ReportSlotView(slot, this);
        // Drops stay off until attach gives the slots something to drop into.
        view->setAcceptDrops(false);
        // Slots are numbered from 1, so slot n sits at index n − 1.
        slots_[size_t(slot - 1)] = view;
    }
    magnifier_ = new ImageMagnifier(this);
}

int ReportSlotArea::headingHeight() const
{
    return kHeadingHeight;
}

void ReportSlotArea::applyLayout(const VideoAreaGeometry& geometry)
{
    // The narrowest layouts hand an area smaller than their slots; the area
    // grows so that no slot is cut off.
    int width = geometry.slotAreaWidth;
    // With slotAreaWidth 200 and a slot at x 150 that is 80 wide, the area becomes 230 wide.
    for (const QPoint& position : geometry.slotPositions)
        width = std::max(width, position.x() + geometry.slotSize.width());
    setFixedSize(width, geometry.slotAreaHeight);
    // The heading keeps the layout's own width even when the area grew.
    heading_->setGeometry(0, 0, geometry.slotAreaWidth, kHeadingHeight);
    for (int index = 0; index < kSlotCount; ++index)
        slots_[size_t(index)]->setGeometry(QRect(geometry.slotPositions[size_t(index)], geometry.slotSize));
}

void ReportSlotArea::attach(StripAndSlots& content, const QString& stationFolder)
{
    content_ = &content;
    stationFolder_ = stationFolder;
    // The lambdas below hold pictures by reference, so content must outlive this area's
    // connections.
    ReportSlots& pictures = content.slotPictures();
    for (ReportSlotView* view : slots_) {
        view->setAcceptDrops(true);
        // Shows the slots' current pictures at once rather than waiting for the first slotChanged.
        view->setPicture(pictures.picture(view->slot()));
        connect(view, &ReportSlotView::dropped, this, &ReportSlotArea::dropped);
        connect(view, &ReportSlotView::clicked, this, [this, &pictures](int slot) {
            pictures.select(slot);
            emit stripPageRequested();
        });
        connect(view, &ReportSlotView::doubleClicked, this, [this, &pictures](int slot) {
            const QRect page = window()->geometry();
            // The magnifier opens at the window's right edge, 20 pixels below its top.
            magnifier_->showPicture(pictures.picture(slot), QPoint(page.right(), page.top() + 20));
        });
    }
    connect(&pictures, &ReportSlots::slotChanged, this,
        [this, &pictures](int slot) { slotView(slot)->setPicture(pictures.picture(slot)); });
    connect(&pictures, &ReportSlots::selectionChanged, this, [this](int selected) {
        // A selection of 0 matches no slot, so every mark is cleared.
        for (ReportSlotView* view : slots_)
            view->setSelected(view->slot() == selected);
    });
    connect(&content, &StripAndSlots::cropRefused, this,
        [this] { QMessageBox::warning(this, QStringLiteral("裁剪"), QStringLiteral("裁剪参数出错")); });
}

void ReportSlotArea::dropped(int slot, const QMimeData* mime)
{
    // Data that is not an image source is ignored.
    if (const std::optional<ImageSource> source = imageSourceOf(mime))
        content_->dropOnSlot(*source, slot);
}

QMenu* ReportSlotArea::contextMenuFor(int slot)
{
    // menu_ is a QPointer, so if the previous menu is already gone this deletes null.
    delete menu_;
    menu_ = new QMenu(this);
    // Before attach the menu is empty.
    if (!content_)
        return menu_;
    menu_->addAction(QStringLiteral("清除"), this, [this, slot] { content_->clearSlot(slot); });
    menu_->addAction(QStringLiteral("裁剪"), this, [this, slot] { cropInWindow(slot); });
    QAction* automatic = menu_->addAction(QStringLiteral("拖入时自动裁剪"));
    automatic->setCheckable(true);
    // The tick shows the current auto-crop setting, and toggling it writes the new one back.
    automatic->setChecked(content_->autoCrop());
    connect(automatic, &QAction::toggled, this, [this](bool on) { content_->setAutoCrop(on); });
    menu_->addAction(QStringLiteral("直接裁剪图像"), this, [this, slot] { content_->cropSlot(slot); });
    return menu_;
}

void ReportSlotArea::cropInWindow(int slot)
{
    const QImage& picture = content_->slotPictures().picture(slot);
    // The signal goes out only after the file is written, since the crop window reads it.
    if (writeJpegFile(picture, QDir(stationFolder_).filePath(QStringLiteral("PrtCut.jpg"))))
        emit cropWindowRequested(slot);
}

void ReportSlotArea::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    emit stripPageRequested();
}

void ReportSlotArea::contextMenuEvent(QContextMenuEvent* event)
{
    // Only a right click over a slot view opens a menu.
    if (const auto* view = qobject_cast<ReportSlotView*>(childAt(event->pos())))
        contextMenuFor(view->slot())->popup(event->globalPos());
}

void ReportSlotArea::processSelected()
{
    // Selection 0 means no slot is selected.
    if (content_ && content_->slotPictures().selected() != 0)
        emit imageProcessingRequested(content_->slotPictures().selected());
}

void ReportSlotArea::clearSelected()
{
    if (content_ && content_->slotPictures().selected() != 0)
        content_->clearSlot(content_->slotPictures().selected());
}

void ReportSlotArea::exportSelected()
{
    if (!content_ || content_->slotPictures().selected() == 0)
        return;
    const int slot = content_->slotPictures().selected();
    const QString chosen = QFileDialog::getSaveFileName(this, QStringLiteral("导出图片"), QString(), QStringLiteral("*.jpg"));
    // An empty result from exportPicture means failure; a cancelled dialog returns an empty name
    // and shows nothing.
    if (!chosen.isEmpty() && content_->slotPictures().exportPicture(slot, chosen).isEmpty())
        QMessageBox::warning(this, QStringLiteral("导出图片"), QStringLiteral("图片导出失败!"));
}

void ReportSlotArea::importSelected()
{
    if (!content_ || content_->slotPictures().selected() == 0)
        return;
    const int slot = content_->slotPictures().selected();
    const QString chosen = QFileDialog::getOpenFileName(
        this, QStringLiteral("导入图片"), QString(), QStringLiteral("jpg (*.jpg);;jpeg (*.jpeg);;bmp (*.bmp)"));
    if (!chosen.isEmpty() && !content_->importIntoSlot(slot, chosen))
        QMessageBox::warning(this, QStringLiteral("导入图片"), QStringLiteral("图片导入失败!"));
}

}  // namespace rezori
