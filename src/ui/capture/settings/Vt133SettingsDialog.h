#pragma once

#include "capture/settings/Vt133VideoSettings.h"

#include <QDialog>

namespace rezori {

// The VT-133 HD card's "视频设置vt133". Without the system-settings right
// only "关闭" is enabled.
class Vt133SettingsDialog : public QDialog {
    Q_OBJECT

public:
    Vt133SettingsDialog(CaptureDeviceLayer& layer, bool maySetUp, QWidget* parent = nullptr);

private:
    Vt133VideoSettings settings_;
};

}  // namespace rezori
