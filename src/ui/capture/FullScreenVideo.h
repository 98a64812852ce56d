#pragma once

#include <QWidget>

namespace rezori {

class CaptureDeviceLayer;

// The live picture over the whole screen. Escape or a double click ends it.
class FullScreenVideo : public QWidget {
    Q_OBJECT

public:
    explicit FullScreenVideo(CaptureDeviceLayer& layer, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    CaptureDeviceLayer& layer_;
};

}  // namespace rezori
