#pragma once

#include <QtGlobal>
#include <span>

namespace rezori {

// The picture values a capture device may offer. The first five are the
// cards' picture settings; the last three appear in the video quality window.
enum class PictureProperty { Brightness, Contrast, Hue, Saturation, Sharpness, Gamma, WhiteBalance, Gain };

struct PicturePropertyInfo {
    PictureProperty property;
    const char* name;  // as the settings windows label it
    quint32 v4l2Control;  // V4L2_CID_…
    quint32 v4l2AutoControl;  // the control that switches it to automatic, or 0
};

std::span<const PicturePropertyInfo> pictureProperties();
const PicturePropertyInfo& pictureProperty(PictureProperty property);

// A picture value as the device reports it.
struct ControlRange {
    int current = 0;
    int minimum = 0;
    int maximum = 0;
    int defaultValue = 0;
    int step = 1;

    // The nearest value the device accepts: inside the range and on a step
    // counted from the minimum.
    int clamp(int value) const;
};

// The VT card's sharpness runs 0..40 ("VT_I_SharpValue"); devices have their
// own range. 0 is the device's minimum, 40 its maximum.
inline constexpr int kVtSharpnessMaximum = 40;
int vtSharpnessToDevice(int vtValue, const ControlRange& range);

}  // namespace rezori
