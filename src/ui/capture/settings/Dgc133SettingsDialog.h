#pragma once

#include "capture/settings/Dgc133VideoSettings.h"
#include "ui/capture/settings/SettingsWidgets.h"

#include <QDialog>

namespace rezori {

// The DGC133 HD card's "视频设置_DGC133". Without the system-settings right
// only "关闭" is enabled.
class Dgc133SettingsDialog : public QDialog {
    Q_OBJECT

public:
    Dgc133SettingsDialog(CaptureDeviceLayer& layer, bool maySetUp, QWidget* parent = nullptr);

private:
    Dgc133VideoSettings settings_;
    DeviceControls deviceControls_;
};

}  // namespace rezori
