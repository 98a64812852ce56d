#pragma once

#include "capture/settings/PictureSettings.h"

#include <QDialog>

namespace rezori {

// "视频质量": the device's eight picture values, each with its slider,
// "自动" and "默认". Values the device lacks are disabled. It also stands in
// for the drivers' own settings dialogs.
class VideoQualityDialog : public QDialog {
    Q_OBJECT

public:
    VideoQualityDialog(CaptureDeviceLayer& layer, bool maySetUp, QWidget* parent = nullptr);

private:
    PictureSettings picture_;
};

}  // namespace rezori
