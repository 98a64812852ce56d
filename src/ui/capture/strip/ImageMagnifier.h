#pragma once

#include <QLabel>

namespace rezori {

// The magnifier window: a picture shown large beside the main page, hidden by
// a click on it.
class ImageMagnifier : public QLabel {
    Q_OBJECT

public:
    explicit ImageMagnifier(QWidget* parent = nullptr);

    // Shows the picture with the window's top-right corner at `topRight`.
    void showPicture(const QImage& picture, const QPoint& topRight);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace rezori
