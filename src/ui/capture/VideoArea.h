#pragma once

#include <QStackedWidget>

class QLabel;

namespace rezori {

// The video area: the video panel that shows the capture device's live
// picture, or in demonstration mode the demo panel with a still picture.
// While no device is live the panel says so.
class VideoArea : public QStackedWidget {
    Q_OBJECT

public:
    VideoArea(const QSize& panelSize, bool demoMode, QWidget* parent = nullptr);

    void setPanelMessage(const QString& text);

private:
    QLabel* videoPanel_ = nullptr;
    QLabel* demoPanel_ = nullptr;
};

}  // namespace rezori
