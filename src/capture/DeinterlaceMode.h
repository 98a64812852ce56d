#pragma once

#include <span>

namespace rezori {

// A deinterlacing choice of the DirectShow kind ("dvsg_video_deinterlacing")
// and the GStreamer "deinterlace" method that does it; a null method leaves
// the fields as the device sends them.
struct DeinterlaceMode {
    int index;
    const char* name;
    const char* gstMethod;
};

std::span<const DeinterlaceMode> deinterlaceModes();
// The mode of a stored index; an index outside the list gives mode 0.
const DeinterlaceMode& deinterlaceMode(int index);

// The VT card's progressive display ("B_vt_videoGeHang" false) and its
// interlaced display.
inline constexpr int kVtProgressiveMode = 3;
inline constexpr int kVtInterlacedMode = 0;

}  // namespace rezori
