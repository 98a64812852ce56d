#pragma once

#include "capture/settings/VtVideoSettings.h"
#include "ui/capture/settings/SettingsWidgets.h"

#include <QDialog>
#include <QList>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QSpinBox;

namespace rezori {

// The VT-220/230/330 card's "视频设置". Without the system-settings right
// the page and its buttons "默认", "保存" and "DX设置" are disabled; while
// the card is not open the window shows the stored values.
class VtSettingsDialog : public QDialog {
    Q_OBJECT

public:
    VtSettingsDialog(CaptureDeviceLayer& layer, bool maySetUp, QWidget* parent = nullptr);

private:
    void refill();
    void showDriverDialog();

    VtVideoSettings settings_;
    DeviceControls deviceControls_;
    QButtonGroup* ports_ = nullptr;
    QComboBox* standard_ = nullptr;
    QComboBox* size_ = nullptr;
    QSpinBox* sharpness_ = nullptr;
    QCheckBox* interlaced_ = nullptr;
    PictureAdjustGroup* pictureGroup_ = nullptr;
    bool maySetUp_ = false;
};

}  // namespace rezori
