/*
 * Collects the frame sizes of every uncompressed pixel format the device lists, then sorts them
 * and removes duplicates, so a size offered by several formats appears once.
 */
#include "capture/v4l2/V4l2Formats.h"

#include "capture/v4l2/V4l2DeviceFile.h"

#include <algorithm>
#include <linux/videodev2.h>

namespace rezori {

namespace {

// Offered by devices that scale: the analog cards' sizes and the usual
// digital ones.
const QSize kCommonSizes[] = {
    {160, 120},
    {320, 240},
    {352, 288},
    {640, 480},
    {704, 576},
    {720, 480},
    {720, 576},
    {768, 576},
    {800, 600},
    {1024, 768},
    {1280, 720},
    {1280, 1024},
    {1920, 1080},
};

// Bounds each enumeration loop, so a driver that never reports the end cannot loop for ever.
constexpr quint32 kMostEntries = 256;

void addSizesOf(const V4l2DeviceFile& file, quint32 pixelFormat, QList<QSize>& sizes)
{
    for (quint32 index = 0; index < kMostEntries; ++index) {
        v4l2_frmsizeenum size {};
        size.index = index;
        size.pixel_format = pixelFormat;
        if (!file.control(VIDIOC_ENUM_FRAMESIZES, &size))
            return;
        if (size.type == V4L2_FRMSIZE_TYPE_DISCRETE) {
            sizes.append(QSize(int(size.discrete.width), int(size.discrete.height)));
            continue;
        }
        // A stepwise or continuous answer describes the whole range at once, so its common sizes
        // are added and enumeration ends there. Only the bounds are checked, not the step. For a
        // 320x240 to 1920x1080 range, every common size but 160x120 is added.
        const v4l2_frmsize_stepwise& range = size.stepwise;
        for (const QSize& common : kCommonSizes) {
            if (quint32(common.width()) >= range.min_width && quint32(common.width()) <= range.max_width
                && quint32(common.height()) >= range.min_height && quint32(common.height()) <= range.max_height)
                sizes.append(common);
        }
        return;
    }
}

}  // namespace

QList<QSize> enumerateFrameSizes(const V4l2DeviceFile& file)
{
    QList<QSize> sizes;
    for (quint32 index = 0; index < kMostEntries; ++index) {
        v4l2_fmtdesc format {};
        format.index = index;
        format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        if (!file.control(VIDIOC_ENUM_FMT, &format))
            break;
        if (!(format.flags & V4L2_FMT_FLAG_COMPRESSED))
            addSizesOf(file, format.pixelformat, sizes);
    }
    // Sorts by area and then by width, both descending, so equal sizes sit together for
    // std::unique: 1280x1024 (1,310,720 pixels) comes before 1280x720 (921,600).
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) {
        return std::pair(a.width() * a.height(), a.width()) > std::pair(b.width() * b.height(), b.width());
    });
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    return sizes;
}

}  // namespace rezori
