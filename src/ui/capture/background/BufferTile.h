#pragma once

#include <QImage>
#include <QWidget>

namespace rezori {

// One image of the capture buffer viewer (TImagePanelEx): the picture scaled
// to fit and centred on black, a 3-pixel blue frame while selected, a
// 1-pixel black outline. A click toggles the selection.
class BufferTile : public QWidget {
    Q_OBJECT

public:
    static constexpr int kSize = 137;
    static constexpr int kPitch = 139;

    BufferTile(QString path, int number, QWidget* parent = nullptr);

    const QString& path() const { return path_; }
    const QImage& picture() const { return picture_; }
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);

signals:
    void hovered(const QImage& picture);
    void left();
    void magnifyRequested(const QImage& picture);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QString path_;
    QImage picture_;
    bool selected_ = false;
};

}  // namespace rezori
