#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>
#include <span>

namespace rezori {

// A V4L2 video standard set (v4l2_std_id); 0 leaves the device's standard.
using V4l2StandardId = quint64;

struct AnalogStandard {
    const char* name;
    V4l2StandardId v4l2;
};

// The VT card's standards: the index is the value stored in
// "/config/video" "VideoStandard" (4 = PAL_B). Index 0, "None", sets none.
std::span<const AnalogStandard> vtStandards();
// The standard of a stored index; an index outside the list sets none.
AnalogStandard vtStandard(int index);

struct Sdk3000Standard {
    const char* name;  // stored in "/config/sdk3000" "VideoStandard"
    int bitValue;  // the card library's value for the standard
    V4l2StandardId v4l2;
};

// The SDK3000 card's standards by name.
std::span<const Sdk3000Standard> sdk3000Standards();
// The standard of a stored name; a name not in the list gives nullopt, and
// the caller keeps the standard it had.
std::optional<Sdk3000Standard> sdk3000Standard(QStringView name);

}  // namespace rezori
