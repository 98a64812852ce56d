#pragma once

#include <QStackedWidget>

class QLabel;

namespace rezori {

class CaptureDeviceLayer;
class VideoPanel;

// The video area: the video panel that shows the capture device's live
// picture, or in demonstration mode the demonstration panel with the stored
// picture in its place.
class VideoArea : public QStackedWidget {
    Q_OBJECT

public:
    VideoArea(CaptureDeviceLayer& layer, QWidget* parent = nullptr);

    VideoPanel& videoPanel() const { return *videoPanel_; }
    // Sizes the panel of the current mode: the video panel or, in
    // demonstration mode, the demonstration panel.
    void setPanelSizes(QSize video, QSize demo);

private:
    bool demo_ = false;
    VideoPanel* videoPanel_ = nullptr;
    QLabel* demoPanel_ = nullptr;
};

}  // namespace rezori
