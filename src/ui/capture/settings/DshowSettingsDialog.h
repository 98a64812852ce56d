#pragma once

#include "capture/settings/DshowVideoSettings.h"
#include "ui/capture/settings/SettingsWidgets.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace rezori {

// "DS视频设置" of the kind that takes any capture device. Without the
// system-settings right only "取消" is enabled.
class DshowSettingsDialog : public QDialog {
    Q_OBJECT

public:
    DshowSettingsDialog(CaptureDeviceLayer& layer, bool maySetUp, QWidget* parent = nullptr);

private:
    void refill();
    void showQuality();
    void confirm();

    DshowVideoSettings settings_;
    DeviceControls deviceControls_;
    bool maySetUp_ = false;
    QComboBox* input_ = nullptr;
    QComboBox* standard_ = nullptr;
    QComboBox* size_ = nullptr;
    QLineEdit* delay_ = nullptr;
};

}  // namespace rezori
