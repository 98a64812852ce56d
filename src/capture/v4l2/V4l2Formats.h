#pragma once

#include <QList>
#include <QSize>

namespace rezori {

class V4l2DeviceFile;

// The frame sizes the device delivers uncompressed (VIDIOC_ENUM_FMT,
// VIDIOC_ENUM_FRAMESIZES), largest first. Devices that scale freely
// (stepwise or continuous sizes) offer the common sizes inside their range.
QList<QSize> enumerateFrameSizes(const V4l2DeviceFile& file);

}  // namespace rezori
