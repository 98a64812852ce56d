#pragma once

#include <QLabel>
#include <QPoint>

namespace rezori {

// One thumbnail of the strip: its picture stretched to 120 × 90, its hint,
// dragged onto a report slot or another thumbnail.
class Tmyimage : public QLabel {
    Q_OBJECT

public:
    Tmyimage(int index, QWidget* parent = nullptr);

    int index() const { return index_; }
    void setIndex(int index) { index_ = index; }

signals:
    void entered(int index);
    void left(int index);
    void magnifyRequested(int index);
    void droppedOn(int from, int to);  // another thumbnail dropped here

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    int index_ = 0;
    QPoint pressPosition_;
};

}  // namespace rezori
