#pragma once

#include "capture/background/CaptureBuffer.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QScrollArea;

namespace rezori {

class BufferTile;
class ExaminationIntake;
class ImageMagnifier;

// The capture buffer viewer "后台图像": the buffer's images as tiles that a
// click selects, a 400 × 300 magnifier while the mouse is over one, and the
// commands that reload, select, delete and load the selected images into the
// open examination.
class CaptureBufferViewer : public QDialog {
    Q_OBJECT

public:
    CaptureBufferViewer(CaptureBuffer buffer, ExaminationIntake& intake, QWidget* parent = nullptr);

    const QList<BufferTile*>& tiles() const { return tiles_; }
    QStringList selectedFiles() const;
    QCheckBox& deleteWhenLoaded() { return *deleteWhenLoaded_; }

    void reload();  // "重新载入"
    void selectAll(bool selected);  // "全选" / "全不选"
    void deleteSelected();  // "删除所选", asking first
    void clearBuffer();  // "清空", asking first
    void loadSelected();  // "载入所选图片"

signals:
    // Images went into the open examination: its strip page comes forward.
    void stripPageRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeTiles();
    void deleteFiles(const QStringList& files);

    CaptureBuffer buffer_;
    ExaminationIntake& intake_;
    QList<BufferTile*> tiles_;
    QGroupBox* group_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* canvas_ = nullptr;
    QCheckBox* deleteWhenLoaded_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* hoverMagnifier_ = nullptr;
    ImageMagnifier* magnifier_ = nullptr;
};

}  // namespace rezori
