/*
 * Queries and sets V4L2 integer or boolean controls through the device file's ioctl wrapper. A
 * value is clamped to the queried range before it is set.
 */
#include "capture/v4l2/V4l2Controls.h"

#include "capture/v4l2/V4l2DeviceFile.h"

#include <linux/videodev2.h>

namespace rezori {

std::optional<ControlRange> queryControl(const V4l2DeviceFile& file, quint32 id)
{
    v4l2_queryctrl query {};
    query.id = id;
    if (!file.control(VIDIOC_QUERYCTRL, &query) || (query.flags & V4L2_CTRL_FLAG_DISABLED))
        return std::nullopt;
    // Menu and other control types are not reported, so callers see them as absent.
    if (query.type != V4L2_CTRL_TYPE_INTEGER && query.type != V4L2_CTRL_TYPE_BOOLEAN)
        return std::nullopt;
    v4l2_control current {};
    current.id = id;
    if (!file.control(VIDIOC_G_CTRL, &current))
        current.value = query.default_value;
    // A step of 0 from the driver is raised to 1.
    return ControlRange {current.value, query.minimum, query.maximum, query.default_value, qMax(1, query.step)};
}

std::optional<int> setClampedControl(const V4l2DeviceFile& file, quint32 id, int value)
{
    const std::optional<ControlRange> range = queryControl(file, id);
    if (!range)
        return std::nullopt;
    v4l2_control control {};
    control.id = id;
    control.value = range->clamp(value);
    if (!file.control(VIDIOC_S_CTRL, &control))
        return std::nullopt;
    // Returns the clamped value that was sent, not one read back from the driver.
    return control.value;
}

}  // namespace rezori
