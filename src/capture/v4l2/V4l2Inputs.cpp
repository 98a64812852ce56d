/*
 * Wraps the V4L2 input and analog standard ioctls over V4l2DeviceFile::control. Both enumerations
 * ask for index 0, 1, 2 and so on until the driver refuses an index or the bound is reached, and
 * they take that refusal as the end of the list. Standards belong to the current input, so a list
 * read before selectInput can change after it.
 */
#include "capture/v4l2/V4l2Inputs.h"

#include "capture/v4l2/V4l2DeviceFile.h"

#include <cstring>
#include <linux/videodev2.h>

namespace rezori {

namespace {

// Driver names sit in fixed arrays that lack a terminating NUL when full, hence the bounded
// length.
template <std::size_t N> QString driverText(const __u8 (&text)[N])
{
    const char* chars = reinterpret_cast<const char*>(text);
    return QString::fromUtf8(chars, int(strnlen(chars, N)));
}

// Drivers list at most a few dozen; the bound keeps a faulty one from looping.
constexpr quint32 kMostEntries = 256;

}  // namespace

QStringList enumerateInputs(const V4l2DeviceFile& file)
{
    QStringList names;
    for (quint32 index = 0; index < kMostEntries; ++index) {
        v4l2_input input {};
        input.index = index;
        if (!file.control(VIDIOC_ENUMINPUT, &input))
            break;
        names.append(driverText(input.name));
    }
    return names;
}

std::optional<int> currentInput(const V4l2DeviceFile& file)
{
    // VIDIOC_G_INPUT writes the current index into this int; a failure gives nullopt, never a
    // guessed 0.
    int index = 0;
    if (!file.control(VIDIOC_G_INPUT, &index))
        return std::nullopt;
    return index;
}

bool selectInput(const V4l2DeviceFile& file, int index)
{
    return file.control(VIDIOC_S_INPUT, &index);
}

QList<DeviceStandard> enumerateStandards(const V4l2DeviceFile& file)
{
    QList<DeviceStandard> standards;
    for (quint32 index = 0; index < kMostEntries; ++index) {
        v4l2_standard standard {};
        standard.index = index;
        if (!file.control(VIDIOC_ENUMSTD, &standard))
            break;
        standards.append({driverText(standard.name), standard.id});
    }
    return standards;
}

std::optional<V4l2StandardId> currentStandard(const V4l2DeviceFile& file)
{
    // v4l2_std_id is a 64-bit set of standard bits; the driver writes its current set here.
    v4l2_std_id standard = 0;
    if (!file.control(VIDIOC_G_STD, &standard))
        return std::nullopt;
    return standard;
}

bool selectStandard(const V4l2DeviceFile& file, V4l2StandardId standard)
{
    v4l2_std_id id = standard;
    return file.control(VIDIOC_S_STD, &id);
}

}  // namespace rezori
