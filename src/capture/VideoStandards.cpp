/*
 * Lists the analog standards that the VT and SDK3000 settings offer, each name tied to its V4L2
 * standard id and, for SDK3000, also to the card library's bit value. vtStandard picks a row by
 * the stored index and falls back to "None"; sdk3000Standard picks one by the stored name.
 */
#include "capture/VideoStandards.h"

#include <linux/videodev2.h>

namespace rezori {

namespace {

// "SECAM_L1" is SECAM L' (V4L2's SECAM_LC); "PAL_N_COMBO" is PAL-Nc.
constexpr AnalogStandard kVtStandards[] = {
    {"None", 0},
    {"NTSC_M", V4L2_STD_NTSC_M},
    {"NTSC_M_J", V4L2_STD_NTSC_M_JP},
    {"NTSC_433", V4L2_STD_NTSC_443},
    {"PAL_B", V4L2_STD_PAL_B},
    {"PAL_D", V4L2_STD_PAL_D},
    {"PAL_H", V4L2_STD_PAL_H},
    {"PAL_I", V4L2_STD_PAL_I},
    {"PAL_M", V4L2_STD_PAL_M},
    {"PAL_N", V4L2_STD_PAL_N},
    {"PAL_60", V4L2_STD_PAL_60},
    {"SECAM_B", V4L2_STD_SECAM_B},
    {"SECAM_D", V4L2_STD_SECAM_D},
    {"SECAM_G", V4L2_STD_SECAM_G},
    {"SECAM_H", V4L2_STD_SECAM_H},
    {"SECAM_K", V4L2_STD_SECAM_K},
    {"SECAM_K1", V4L2_STD_SECAM_K1},
    {"SECAM_L", V4L2_STD_SECAM_L},
    {"SECAM_L1", V4L2_STD_SECAM_LC},
    {"PAL_N_COMBO", V4L2_STD_PAL_Nc},
};

// The bit values are the card library's; PAL_D has none in its list.
constexpr Sdk3000Standard kSdk3000Standards[] = {
    {"None", 0, 0},
    {"NTSC_M", 1, V4L2_STD_NTSC_M},
    {"NTSC_M_J", 2, V4L2_STD_NTSC_M_JP},
    {"NTSC_433", 4, V4L2_STD_NTSC_443},
    {"PAL_B", 16, V4L2_STD_PAL_B},
    {"PAL_H", 128, V4L2_STD_PAL_H},
    {"PAL_I", 256, V4L2_STD_PAL_I},
    {"PAL_M", 512, V4L2_STD_PAL_M},
    {"PAL_N", 1024, V4L2_STD_PAL_N},
    {"PAL_60", 2048, V4L2_STD_PAL_60},
    {"SECAM_B", 4096, V4L2_STD_SECAM_B},
    {"SECAM_D", 8192, V4L2_STD_SECAM_D},
    {"SECAM_G", 16384, V4L2_STD_SECAM_G},
    {"SECAM_H", 32768, V4L2_STD_SECAM_H},
    {"SECAM_K", 65536, V4L2_STD_SECAM_K},
    {"SECAM_K1", 131072, V4L2_STD_SECAM_K1},
    {"SECAM_L", 262144, V4L2_STD_SECAM_L},
    {"SECAM_L1", 524288, V4L2_STD_SECAM_LC},
};

}  // namespace

std::span<const AnalogStandard> vtStandards()
{
    return kVtStandards;
}

AnalogStandard vtStandard(int index)
{
    // A negative or too large index gives the first row, "None" with id 0; e.g. the default index
    // 4 gives PAL_B.
    if (index < 0 || index >= int(std::size(kVtStandards)))
        return kVtStandards[0];
    return kVtStandards[index];
}

std::span<const Sdk3000Standard> sdk3000Standards()
{
    return kSdk3000Standards;
}

std::optional<Sdk3000Standard> sdk3000Standard(QStringView name)
{
    for (const Sdk3000Standard& standard : kSdk3000Standards) {
        // Exact, case-sensitive name match; an unknown name gives nullopt. The default "None"
        // finds the first row, with both values 0, and "PAL_D" finds no row here.
        if (name == QLatin1String(standard.name))
            return standard;
    }
    return std::nullopt;
}

}  // namespace rezori
