#pragma once

#include "capture/VideoDevice.h"

#include <QStringList>
#include <optional>

namespace rezori {

class V4l2DeviceFile;

// The device's video inputs (VIDIOC_ENUMINPUT, G_INPUT, S_INPUT) and the
// analog standards of the current input (VIDIOC_ENUMSTD, G_STD, S_STD).

QStringList enumerateInputs(const V4l2DeviceFile& file);
std::optional<int> currentInput(const V4l2DeviceFile& file);
bool selectInput(const V4l2DeviceFile& file, int index);

// Empty when the current input has no analog standards (digital inputs).
QList<DeviceStandard> enumerateStandards(const V4l2DeviceFile& file);
std::optional<V4l2StandardId> currentStandard(const V4l2DeviceFile& file);
bool selectStandard(const V4l2DeviceFile& file, V4l2StandardId standard);

}  // namespace rezori
