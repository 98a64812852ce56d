#pragma once

#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPoint>

namespace rezori {

// One report picture slot "ReportSlot<N>": its picture, or its caption while
// empty; a red frame while selected, navy otherwise. Thumbnails and other
// slots are dropped on it; it can itself be dragged onto another slot.
class ReportSlotView : public QLabel {
    Q_OBJECT

public:
    ReportSlotView(int slot, QWidget* parent = nullptr);

    int slot() const { return slot_; }
    void setPicture(const QImage& picture);
    void setSelected(bool selected);

signals:
    void clicked(int slot);
    void doubleClicked(int slot);
    void dropped(int slot, const QMimeData* mime);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showPicture();

    int slot_ = 0;
    QImage picture_;
    QPoint pressPosition_;
};

}  // namespace rezori
