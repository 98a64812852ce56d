#pragma once

#include "capture/OverlaySettings.h"

#include <QGroupBox>

class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace rezori {

// One overlay drawn into the picture, the text or the clock: shown or not,
// its text, position, font and colours. Transparency is the owner's, as
// both overlays share it.
class OverlayEditor : public QGroupBox {
    Q_OBJECT

public:
    enum class Kind { Text, Clock };

    OverlayEditor(const QString& title, Kind kind, const VideoOverlay& overlay, QWidget* parent = nullptr);

    // The overlay as edited.
    VideoOverlay overlay() const;

private:
    void chooseFont();
    void chooseColor(quint32 VideoOverlay::*color);
    void showFont();

    VideoOverlay overlay_;
    QCheckBox* show_ = nullptr;
    QLineEdit* text_ = nullptr;
    QSpinBox* x_ = nullptr;
    QSpinBox* y_ = nullptr;
    QLabel* font_ = nullptr;
};

}  // namespace rezori
