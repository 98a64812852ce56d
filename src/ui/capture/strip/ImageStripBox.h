#pragma once

#include <QImage>
#include <QPointer>
#include <QScrollArea>
#include <vector>

class QFrame;
class QMenu;

namespace rezori {

class ImageMagnifier;
class StripAndSlots;
class TSystemParams;
class Tmyimage;

// The "已采图像" page: the strip's thumbnails in a vertically scrolling box,
// the highlight frame of the hovered one, the magnifier and the thumbnail
// context menu.
class ImageStripBox : public QScrollArea {
    Q_OBJECT

public:
    ImageStripBox(StripAndSlots& content, TSystemParams& params, QString stationFolder, QWidget* parent = nullptr);

    // Places the thumbnails again for the current width.
    void placeThumbnails();
    // The context menu of thumbnail `index`, built afresh.
    QMenu* contextMenuFor(int index);
    Tmyimage* thumbnail(int index) const { return thumbnails_[size_t(index)]; }

signals:
    void imageProcessingRequested(int index);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void rebuild();
    void addThumbnail(int index);
    void refreshPicture(int index);
    void refreshCaption(int index);
    void hovered(int index);
    void magnify(int index);
    void saveToCaptureBuffer(int index);
    void scrollToEndSoon();
    QImage deletionPicture();

    StripAndSlots& content_;
    TSystemParams& params_;
    QString stationFolder_;
    QWidget* canvas_ = nullptr;
    QFrame* highlight_ = nullptr;
    ImageMagnifier* magnifier_ = nullptr;
    QPointer<QMenu> menu_;
    std::vector<Tmyimage*> thumbnails_;
    QImage deletionPicture_;
};

}  // namespace rezori
