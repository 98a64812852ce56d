/*
 * Collects every video configuration key, with the SDK3000 overlay keys appended, into one list
 * that is built on the first call.
 */
#include "capture/VideoKeys.h"

#include "capture/OverlaySettings.h"

#include <vector>

namespace rezori::keys {

std::span<const ConfigKey> videoKeys()
{
    // The function-local static is initialised once and lives for the rest of the program, so the
    // span returned below stays valid after the call.
    static const std::vector<ConfigKey> all = [] {
        std::vector<ConfigKey> keys {VideoDevice, VideoWindowWidth, VideoWindowHeight, VideoPanelAspect, VtImageWidth,
            VtImageHeight, VtInputPort, VtStandard, VtBrightness, VtContrast, VtHue, VtSaturation, VtSharpness,
            VtScaleToScreen, VtInterlacedDisplay, VtRecordMpeg4, DshowSourceIndex, DshowInputIndex, DshowSizeIndex,
            DshowStandardIndex, DshowCompressorIndex, DshowDeinterlacing, CaptureDelay, Sdk3000Card, Sdk3000VideoSize,
            Sdk3000InputPort, Sdk3000FrameRate, Sdk3000Compressor, Sdk3000AutoStandard, Sdk3000UseOverlay,
            Sdk3000CaptureDelay, Sdk3000Standard, Sdk3000RecordAudio, Dgc133Input, Dgc133UseLibraryStill,
            Dgc133CaptureLog, Vt133RecordType};
        const std::span<const ConfigKey> overlays = sdk3000OverlayKeys();
        keys.insert(keys.end(), overlays.begin(), overlays.end());
        return keys;
    }();
    return all;
}

}  // namespace rezori::keys
