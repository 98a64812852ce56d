/*
 * Declares the SDK3000 settings dialog, which keeps the widgets that refill() and confirm() read
 * back later.
 */
#pragma once

#include "capture/settings/Sdk3000VideoSettings.h"
#include "ui/capture/settings/SettingsWidgets.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QSpinBox;

namespace rezori {

class OverlayEditor;

// The SDK3000 card's "视频设置(SDK3000)". Without the system-settings right
// only "取消(&C)" is enabled.
class Sdk3000SettingsDialog : public QDialog {
    Q_OBJECT

public:
    Sdk3000SettingsDialog(CaptureDeviceLayer& layer, bool maySetUp, QWidget* parent = nullptr);

private:
    Sdk3000Overlays editedOverlays() const;
    void refill();
    void confirm();

    // Must stay above deviceControls_, which is built from settings_.picture() and so needs
    // settings_ constructed first.
    Sdk3000VideoSettings settings_;
    DeviceControls deviceControls_;
    PictureAdjustGroup* pictureGroup_ = nullptr;
    QSpinBox* frameRate_ = nullptr;
    OverlayEditor* textOverlay_ = nullptr;
    OverlayEditor* clockOverlay_ = nullptr;
    QCheckBox* transparent_ = nullptr;
};

}  // namespace rezori
