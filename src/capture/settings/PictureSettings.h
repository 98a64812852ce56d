#pragma once

#include "capture/PictureControl.h"

#include <optional>
#include <span>

namespace rezori {

class CaptureDeviceLayer;
class VideoDevice;

// A picture value that a "默认" button sets.
struct PictureValue {
    PictureProperty property;
    int value;
};

// The capture device's picture values as the settings windows show them:
// range and position come from the device, and what is set is clamped to the
// device's range. While the device is not open nothing is read or set.
class PictureSettings {
public:
    explicit PictureSettings(CaptureDeviceLayer& layer) : layer_(layer) { }

    bool isDeviceOpen() const;

    // Nullopt when the device is not open or lacks the value.
    std::optional<ControlRange> range(PictureProperty property) const;
    // Sets the value clamped to the device's range; returns what was set.
    std::optional<int> set(PictureProperty property, int value);
    void set(std::span<const PictureValue> values);
    // Sets the device's own default.
    std::optional<int> restoreDefault(PictureProperty property);

    // Nullopt when the value cannot be automatic.
    std::optional<bool> isAutomatic(PictureProperty property) const;
    bool setAutomatic(PictureProperty property, bool automatic);

private:
    VideoDevice* openDevice() const;

    CaptureDeviceLayer& layer_;
};

}  // namespace rezori
