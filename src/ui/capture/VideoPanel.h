#pragma once

#include <QImage>
#include <QWidget>

namespace rezori {

class CaptureDeviceLayer;

// The video panel: paints the capture device's newest frame, stretched to the
// panel or at its own size and centred, as the layer says. While there is no
// live video it shows why; the test source is named on screen so nobody takes
// it for a patient's picture. A double click asks the layer for full screen.
class VideoPanel : public QWidget {
    Q_OBJECT

public:
    VideoPanel(CaptureDeviceLayer& layer, QWidget* parent = nullptr);

    // The frame painted last; null before the first.
    const QImage& shownFrame() const { return shown_; }
    quint64 framesShown() const { return framesShown_; }

signals:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QRect pictureRect() const;

    CaptureDeviceLayer& layer_;
    QImage shown_;
    quint64 shownSequence_ = 0;
    quint64 framesShown_ = 0;
};

}  // namespace rezori
