/*
 * Holds the table that ties each picture property to its settings label and V4L2 control ids, and
 * maps values into a device's accepted range. ControlRange::clamp snaps a value to the range and
 * its step grid, and vtSharpnessToDevice scales the VT card's 0..40 sharpness onto a device range
 * through that clamp.
 */
#include "capture/PictureControl.h"

#include <QtMath>
#include <algorithm>
#include <linux/videodev2.h>

namespace rezori {

namespace {

// Rows must stay in PictureProperty order, because pictureProperty indexes this array by the
// enum's value; an automatic control of 0 means the value has none.
constexpr PicturePropertyInfo kProperties[] = {
    {PictureProperty::Brightness, "亮度", V4L2_CID_BRIGHTNESS, V4L2_CID_AUTOBRIGHTNESS},
    {PictureProperty::Contrast, "对比度", V4L2_CID_CONTRAST, 0},
    {PictureProperty::Hue, "色调", V4L2_CID_HUE, V4L2_CID_HUE_AUTO},
    {PictureProperty::Saturation, "饱和度", V4L2_CID_SATURATION, 0},
    {PictureProperty::Sharpness, "清晰度", V4L2_CID_SHARPNESS, 0},
    {PictureProperty::Gamma, "伽玛", V4L2_CID_GAMMA, 0},
    {PictureProperty::WhiteBalance, "白平衡", V4L2_CID_WHITE_BALANCE_TEMPERATURE, V4L2_CID_AUTO_WHITE_BALANCE},
    {PictureProperty::Gain, "增益", V4L2_CID_GAIN, V4L2_CID_AUTOGAIN},
};

}  // namespace

std::span<const PicturePropertyInfo> pictureProperties()
{
    return kProperties;
}

const PicturePropertyInfo& pictureProperty(PictureProperty property)
{
    return kProperties[int(property)];
}

int ControlRange::clamp(int value) const
{
    // A maximum below the minimum is raised to the minimum, so std::clamp always gets a valid
    // range.
    const int bounded = std::clamp(value, minimum, std::max(minimum, maximum));
    if (step <= 1)
        return bounded;
    // Rounds to the nearest step counted from the minimum, in 64 bits so the sum cannot overflow;
    // e.g. minimum 0, step 4, value 6 gives (6 + 2) / 4 = 2 steps, so 8. A result past the maximum
    // goes one step back.
    const qint64 steps = (qint64(bounded) - minimum + step / 2) / step;
    const qint64 stepped = minimum + steps * step;
    return int(stepped > maximum ? stepped - step : stepped);
}

int vtSharpnessToDevice(int vtValue, const ControlRange& range)
{
    const int bounded = std::clamp(vtValue, 0, kVtSharpnessMaximum);
    const double span = double(range.maximum) - range.minimum;
    // Linear scale: for range 0..255, VT value 20 gives 0 + qRound(255 × 20 / 40) = qRound(127.5)
    // = 128, which clamp then fits to the device's step.
    return range.clamp(range.minimum + qRound(span * bounded / kVtSharpnessMaximum));
}

}  // namespace rezori
