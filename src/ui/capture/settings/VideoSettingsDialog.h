#pragma once

class QWidget;

namespace rezori {

class CaptureDeviceLayer;

// "视频设置": opens the settings window of the layer's card kind modally.
// `maySetUp` is the user's system-settings right; without it the window's
// commands are disabled. In demo mode and for an unknown card kind a message
// says why there is nothing to set.
void showVideoSettings(CaptureDeviceLayer& layer, bool maySetUp, QWidget* parent);

}  // namespace rezori
