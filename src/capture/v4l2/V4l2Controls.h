#pragma once

#include "capture/PictureControl.h"

#include <optional>

namespace rezori {

class V4l2DeviceFile;

// The device's picture controls (VIDIOC_QUERYCTRL, G_CTRL, S_CTRL).

// Current, minimum, maximum, default and step of an integer control; nullopt
// when the device lacks it or has it disabled.
std::optional<ControlRange> queryControl(const V4l2DeviceFile& file, quint32 id);
// Sets a control to `value` clamped to its range; returns what was set.
std::optional<int> setClampedControl(const V4l2DeviceFile& file, quint32 id, int value);

}  // namespace rezori
