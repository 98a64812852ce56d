#include "capture/DeinterlaceMode.h"

namespace rezori {

namespace {

// Half-size interlacing shows one field scaled up (bob); full size weaves
// both fields. DScaler's Greedy (high motion) and TomsMoComp are in the
// GStreamer element; AviSynth's and ffdshow's defaults are motion-compensated
// and linear blending.
constexpr DeinterlaceMode kModes[] = {
    {0, "禁用隔行信号", nullptr},
    {1, "使用半幅隔行信号", "scalerbob"},
    {2, "全尺寸隔行信号", "weave"},
    {3, "DScaler逐行信号", "greedyh"},
    {4, "AviSynth去交错(必须安装AviSynth)", "tomsmocomp"},
    {5, "FFDSHOW逐行信号", "linearblend"},
};

}  // namespace

std::span<const DeinterlaceMode> deinterlaceModes()
{
    return kModes;
}

const DeinterlaceMode& deinterlaceMode(int index)
{
    if (index < 0 || index >= int(std::size(kModes)))
        return kModes[0];
    return kModes[index];
}

}  // namespace rezori
