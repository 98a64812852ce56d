/*
 * Shows one case's pictures in a panel with three parts: six fixed report boxes in a 3×2 grid, a
 * large view, and a scrolling strip of captured thumbnails. show() fills all three from a
 * CaseImages and clear() empties them. Clicking a report box or a thumbnail routes the file
 * through showLarge(), which also records it as shownFile(). The strip's double click and context
 * menu copy the file into the program directory, either for the desktop viewer or into the
 * "houtaiCap" buffer; the outcome is reported through the message signal.
 */
#include "ui/archive/CaseImagesPanel.h"

#include "archive/CaseImages.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QSplitter>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

namespace rezori {

namespace {

const QSize kThumbnail(90, 68);
constexpr int kReportBoxes = 6;
// Each strip item keeps its full file path under this role, so clicks and menus can find the file
// again.
constexpr int kFileRole = Qt::UserRole;

QImage readImage(const QString& file)
{
    QImageReader reader(file);
    // Applies any orientation stored in the file, so rotated photos show upright.
    reader.setAutoTransform(true);
    return reader.read();
}

// A picture box that shows its file scaled to its size and tells a click.
class PictureBox : public QLabel {
public:
    explicit PictureBox(std::function<void()> clicked, QWidget* parent = nullptr)
        : QLabel(parent), clicked_(std::move(clicked))
    {
        setAlignment(Qt::AlignCenter);
        setMinimumSize(60, 45);
        // Ignored keeps a large pixmap from growing the label, so rescaling to size() cannot feed
        // back into the layout.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        setStyleSheet(QStringLiteral("background: black;"));
    }

    void setFile(const QString& file)
    {
        image_ = file.isEmpty() ? QImage() : readImage(file);
        rescale();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        rescale();
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QLabel::mouseReleaseEvent(event);
        // The large view is built with an empty function, so the call is guarded.
        if (clicked_)
            clicked_();
    }

private:
    void rescale()
    {
        // Scaling always starts from the full image kept in image_, so repeated resizes do not
        // lose quality; a null image clears the pixmap.
        setPixmap(image_.isNull() ? QPixmap()
                                  : QPixmap::fromImage(image_.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }

    std::function<void()> clicked_;
    QImage image_;
};

// This cast is valid only because every label in reportBoxes_, and large_, is created as a
// PictureBox.
PictureBox* box(QLabel* label)
{
    return static_cast<PictureBox*>(label);
}

}  // namespace

CaseImagesPanel::CaseImagesPanel(QString programDirectory, QWidget* parent)
    : QWidget(parent), programDirectory_(std::move(programDirectory))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* pictures = new QSplitter(Qt::Horizontal, this);
    layout->addWidget(pictures, 1);

    auto* reports = new QWidget(pictures);
    auto* grid = new QGridLayout(reports);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);
    for (int slot = 0; slot < kReportBoxes; ++slot) {
        auto* frame = new QGroupBox(QStringLiteral("图片[ %1 ]").arg(slot + 1), reports);
        auto* frameLayout = new QVBoxLayout(frame);
        frameLayout->setContentsMargins(2, 2, 2, 2);
        auto* picture = new PictureBox([this, slot] {
            // There may be fewer report pictures than boxes, or an empty path in the list, so a
            // click on such a box does nothing.
            if (slot < reportFiles_.size() && !reportFiles_[slot].isEmpty())
                showLarge(reportFiles_[slot]);
        }, frame);
        picture->setObjectName(QStringLiteral("ReportImage%1").arg(slot + 1));
        frameLayout->addWidget(picture);
        reportBoxes_ << picture;
        // Two columns: slot 4, for example, goes to row 2, column 0.
        grid->addWidget(frame, slot / 2, slot % 2);
    }

    large_ = new PictureBox({}, pictures);
    large_->setObjectName(QStringLiteral("CaseLargeImage"));
    pictures->setStretchFactor(0, 2);
    pictures->setStretchFactor(1, 3);

    strip_ = new QListWidget(this);
    strip_->setObjectName(QStringLiteral("CaseImageStrip"));
    strip_->setViewMode(QListView::IconMode);
    strip_->setFlow(QListView::LeftToRight);
    strip_->setWrapping(false);
    strip_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip_->setIconSize(kThumbnail);
    strip_->setSpacing(2);
    strip_->setMovement(QListView::Static);
    strip_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Only the vertical bar is switched off, so the height leaves room for the horizontal scroll
    // bar below the 68-pixel icons, plus the frame and 8 pixels.
    strip_->setFixedHeight(kThumbnail.height() + 2 * strip_->frameWidth() + strip_->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8);
    layout->addWidget(strip_);
    connect(strip_, &QListWidget::itemClicked, this,
        [this](QListWidgetItem* item) { showLarge(item->data(kFileRole).toString()); });
    connect(strip_, &QListWidget::itemDoubleClicked, this, &CaseImagesPanel::openInViewer);
    connect(strip_, &QListWidget::customContextMenuRequested, this, &CaseImagesPanel::stripMenu);
}

void CaseImagesPanel::clear()
{
    reportFiles_.clear();
    for (QLabel* label : reportBoxes_)
        box(label)->setFile({});
    strip_->clear();
    showLarge({});
}

void CaseImagesPanel::show(const CaseImages& images)
{
    // Clearing first leaves every box beyond the new report list blank.
    clear();
    reportFiles_ = images.reportPictures;
    for (int slot = 0; slot < reportBoxes_.size() && slot < reportFiles_.size(); ++slot)
        box(reportBoxes_[slot])->setFile(reportFiles_[slot]);
    for (const QString& file : images.captured) {
        const QImage image = readImage(file);
        auto* item = new QListWidgetItem(
            QIcon(QPixmap::fromImage(image.scaled(kThumbnail, Qt::IgnoreAspectRatio, Qt::SmoothTransformation))),
            QString(), strip_);
        item->setData(kFileRole, file);
        item->setToolTip(QFileInfo(file).fileName());
    }
    // Without captured images, the large view stays empty after the clear above.
    if (!images.captured.isEmpty())
        showLarge(images.captured.first());
}

void CaseImagesPanel::showLarge(const QString& file)
{
    shown_ = file;
    box(large_)->setFile(file);
}

void CaseImagesPanel::openInViewer(QListWidgetItem* item)
{
    const QString copy = QDir(programDirectory_).filePath(QStringLiteral("viewtmp.jpg"));
    // QFile::copy does not overwrite, so the previous viewer copy is removed first; the viewer
    // therefore always gets the newest file under the same name.
    QFile::remove(copy);
    if (!QFile::copy(item->data(kFileRole).toString(), copy)) {
        emit message(QStringLiteral("无法打开图像: ") + item->data(kFileRole).toString());
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(copy));
}

QString CaseImagesPanel::saveToBuffer(const QString& file)
{
    const QString buffer = QDir(programDirectory_).filePath(QStringLiteral("houtaiCap"));
    QDir().mkpath(buffer);
    QDateTime when = QDateTime::currentDateTime();
    QString target;
    // Names carry the time to the millisecond; if that name is taken, the next millisecond is
    // tried until one is free.
    do {
        target = QDir(buffer).filePath(QStringLiteral("s") + when.toString(QStringLiteral("yyyyMMddhhmmsszzz")) + QStringLiteral(".jpg"));
        when = when.addMSecs(1);
    } while (QFile::exists(target));
    // Under a temporary name first: the buffer's window never sees half a file.
    const QString partial = target + QStringLiteral(".part");
    QFile::remove(partial);
    // A failed copy or rename removes the partial file and returns empty, which stripMenu reports
    // as a failure.
    if (!QFile::copy(file, partial) || !QFile::rename(partial, target)) {
        QFile::remove(partial);
        return {};
    }
    return target;
}

void CaseImagesPanel::stripMenu(const QPoint& position)
{
    // A right click on empty strip space opens no menu.
    QListWidgetItem* item = strip_->itemAt(position);
    if (!item)
        return;
    QMenu menu(this);
    QAction* save = menu.addAction(QStringLiteral("另存到缓冲区"));
    if (menu.exec(strip_->viewport()->mapToGlobal(position)) != save)
        return;
    const QString copy = saveToBuffer(item->data(kFileRole).toString());
    emit message(copy.isEmpty() ? QStringLiteral("保存到后台缓冲区失败!") : QStringLiteral("已保存到后台缓冲区"));
}

}  // namespace rezori
