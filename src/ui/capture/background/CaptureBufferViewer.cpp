/*
 * A dialog that shows each image of a CaptureBuffer as a BufferTile in a scrolled grid. From it
 * images are selected, deleted, cleared or loaded into the open examination through
 * ExaminationIntake. After any change to the buffer, reload discards all tiles and rebuilds them
 * from buffer_.images(), then placeTiles lays them out again; resizing also re-lays the grid.
 * Hovering a tile shows a larger copy in a floating label. A load that copies anything emits
 * stripPageRequested and closes the dialog.
 */
#include "ui/capture/background/CaptureBufferViewer.h"

#include "ui/capture/background/BufferTile.h"
#include "ui/capture/strip/ImageMagnifier.h"
#include "workflow/capture/ExaminationIntake.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>
#include <functional>

namespace rezori {

namespace {

const QSize kHoverSize(400, 300);

}  // namespace

CaptureBufferViewer::CaptureBufferViewer(CaptureBuffer buffer, ExaminationIntake& intake, QWidget* parent)
    : QDialog(parent), buffer_(std::move(buffer)), intake_(intake)
{
    setObjectName(QStringLiteral("HouTaiImageForm"));
    setWindowTitle(QStringLiteral("后台图像"));
    resize(760, 560);
    auto* column = new QVBoxLayout(this);
    group_ = new QGroupBox(this);
    auto* groupLayout = new QVBoxLayout(group_);
    scroll_ = new QScrollArea(group_);
    canvas_ = new QWidget;
    canvas_->setStyleSheet(QStringLiteral("background: black;"));
    scroll_->setWidget(canvas_);
    groupLayout->addWidget(scroll_);
    column->addWidget(group_, 1);

    auto* buttons = new QHBoxLayout;
    // Button texts in display order, each paired with the action it runs.
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"重新载入", [this] { reload(); }},
        {"全选", [this] { selectAll(true); }},
        {"全不选", [this] { selectAll(false); }},
        {"删除所选", [this] { deleteSelected(); }},
        {"清空", [this] { clearBuffer(); }},
        {"载入所选图片", [this] { loadSelected(); }},
    };
    for (const auto& [text, run] : commands) {
        auto* button = new QPushButton(QString::fromUtf8(text), this);
        connect(button, &QPushButton::clicked, this, run);
        buttons->addWidget(button);
    }
    deleteWhenLoaded_ = new QCheckBox(QStringLiteral("载入时删除所选"), this);
    buttons->addWidget(deleteWhenLoaded_);
    column->addLayout(buttons);
    progress_ = new QProgressBar(this);
    progress_->setVisible(false);
    column->addWidget(progress_);

    // A ToolTip window owned by the dialog, so it floats above other windows without taking focus.
    hoverMagnifier_ = new QLabel(this, Qt::ToolTip | Qt::FramelessWindowHint);
    hoverMagnifier_->setObjectName(QStringLiteral("ImgDongTaiFangDa"));
    hoverMagnifier_->setWindowTitle(QStringLiteral("图像动态放大"));
    hoverMagnifier_->setFixedSize(kHoverSize);
    hoverMagnifier_->setAlignment(Qt::AlignCenter);
    hoverMagnifier_->setStyleSheet(QStringLiteral("background: black;"));
    magnifier_ = new ImageMagnifier(this);
    reload();
}

void CaptureBufferViewer::reload()
{
    // Deleting the old tiles also drops their connections, so no handlers point at removed tiles.
    qDeleteAll(tiles_);
    tiles_.clear();
    const QStringList images = buffer_.images();
    for (int i = 0; i < images.size(); ++i) {
        // Tiles are numbered from 1 for their tooltips.
        auto* tile = new BufferTile(images[i], i + 1, canvas_);
        connect(tile, &BufferTile::hovered, this, [this](const QImage& picture) {
            hoverMagnifier_->setPixmap(QPixmap::fromImage(picture.scaled(kHoverSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
            // As a separate window, it is moved in screen coordinates to the screen's top left
            // corner.
            hoverMagnifier_->move(0, 0);
            hoverMagnifier_->show();
        });
        connect(tile, &BufferTile::left, hoverMagnifier_, &QWidget::hide);
        connect(tile, &BufferTile::magnifyRequested, this,
            [this](const QImage& picture) { magnifier_->showPicture(picture, mapToGlobal(rect().topRight())); });
        // Children added to a canvas that is already visible stay hidden until shown.
        tile->show();
        tiles_ << tile;
    }
    group_->setTitle(QStringLiteral("缓冲区图片 共( %1 幅)").arg(tiles_.size()));
    placeTiles();
}

void CaptureBufferViewer::placeTiles()
{
    // The width divided by the tile size is rounded, with a minimum of 1. At 700 pixels, 700/137 ≈
    // 5.11 gives 5 columns, which are then spaced at kPitch (139), taking 695 pixels.
    const int columns = std::max(1, int(std::lround(double(scroll_->viewport()->width()) / BufferTile::kSize)));
    for (int i = 0; i < tiles_.size(); ++i)
        tiles_[i]->move((i % columns) * BufferTile::kPitch, (i / columns) * BufferTile::kPitch);
    // Ceiling division: 12 tiles in 5 columns need 3 rows. An empty buffer still keeps the height
    // of one row.
    const int rows = (int(tiles_.size()) + columns - 1) / columns;
    canvas_->resize(columns * BufferTile::kPitch, std::max(1, rows) * BufferTile::kPitch);
}

void CaptureBufferViewer::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    placeTiles();
}

QStringList CaptureBufferViewer::selectedFiles() const
{
    QStringList files;
    for (const BufferTile* tile : tiles_)
        if (tile->isSelected())
            files << tile->path();
    return files;
}

void CaptureBufferViewer::selectAll(bool selected)
{
    for (BufferTile* tile : tiles_)
        tile->setSelected(selected);
}

void CaptureBufferViewer::deleteSelected()
{
    const QStringList files = selectedFiles();
    if (files.isEmpty())
        return;
    if (QMessageBox::question(this, QStringLiteral("删除所选"),
            QStringLiteral("删除后的缓冲区图片不可恢复，确定要删除所选的 %1 幅图片吗?").arg(files.size()),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes)
        deleteFiles(files);
}

void CaptureBufferViewer::clearBuffer()
{
    if (QMessageBox::question(this, QStringLiteral("清空临时图片"),
            QStringLiteral("  清空后的临时图片不可恢复，直的要清空吗?"), QMessageBox::Yes | QMessageBox::No,
            QMessageBox::No)
        == QMessageBox::Yes)
        deleteFiles(buffer_.images());
}

void CaptureBufferViewer::deleteFiles(const QStringList& files)
{
    // remove returns the files it could not delete.
    const QStringList left = buffer_.remove(files);
    if (!left.isEmpty())
        QMessageBox::warning(this, QStringLiteral("后台图像"), QStringLiteral("有 %1 幅图片没有删除!").arg(left.size()));
    // Reloads even after a partial failure, so the tiles match what the buffer still lists.
    reload();
}

void CaptureBufferViewer::loadSelected()
{
    const QStringList files = selectedFiles();
    if (files.isEmpty())
        return;
    // The range counts the files, and the callback reports how many are done.
    progress_->setRange(0, int(files.size()));
    progress_->setValue(0);
    progress_->setVisible(true);
    const ExaminationIntake::Result result = intake_.takeFromBuffer(
        buffer_, files, deleteWhenLoaded_->isChecked(), [this](int done) { progress_->setValue(done); });
    progress_->setVisible(false);
    if (!result.message.isEmpty())
        QMessageBox::warning(this, QStringLiteral("后台图像"), result.message);
    // When nothing was copied, the dialog stays open with its tiles rebuilt from the buffer.
    if (result.copies.copied.isEmpty()) {
        reload();
        return;
    }
    // Only after something was copied is the strip page asked for and the dialog closed.
    emit stripPageRequested();
    accept();
}

}  // namespace rezori
