#pragma once

#include "core/config/ConfigKey.h"

#include <span>

namespace rezori::keys {

// The video source: "videotestsrc" for the test source, a V4L2 device such as
// "/dev/video0" for a card, or empty to take the card kind's own device
// choice (SDK3000 "DefaultCard", DirectShow "ds_VideoSourceIndex", DGC133
// "dgc133inputNumber", otherwise the first capture device of the machine).
inline constexpr ConfigKey VideoDevice {"/config/VideoCard", "Device", ""};
inline constexpr const char* kTestSourceDevice = "videotestsrc";

// The video panel.
inline constexpr ConfigKey VideoWindowWidth {"/config/MainForm", "VideoWindow_width", "640"};
inline constexpr ConfigKey VideoWindowHeight {"/config/MainForm", "VideoWindow_height", "480"};
inline constexpr ConfigKey VideoPanelAspect {"/config/Display", "Videopanel_W_h", "0"};

// VT-220/230/330 card.
inline constexpr ConfigKey VtImageWidth {"/config/video", "ImageWidth", "768"};
inline constexpr ConfigKey VtImageHeight {"/config/video", "ImageHeight", "576"};
inline constexpr ConfigKey VtInputPort {"/config/video", "DefaultVideoinputPort", "0"};
inline constexpr ConfigKey VtStandard {"/config/video", "VideoStandard", "4"};
inline constexpr ConfigKey VtBrightness {"/config/video", "VideoBrightNess", "128"};
inline constexpr ConfigKey VtContrast {"/config/video", "VideoContrast", "128"};
inline constexpr ConfigKey VtHue {"/config/video", "VideoHue", "0"};
inline constexpr ConfigKey VtSaturation {"/config/video", "VideoSaturation", "128"};
inline constexpr ConfigKey VtSharpness {"/config/video", "VT_I_SharpValue", "0"};
inline constexpr ConfigKey VtScaleToScreen {"/config/video", "ScaleToScreen", "True"};
inline constexpr ConfigKey VtInterlacedDisplay {"/config/video", "B_vt_videoGeHang", "False"};
inline constexpr ConfigKey VtRecordMpeg4 {"/config/video", "mpeg4", "False"};

// Any capture device ("Dshow"): list indexes as the settings window shows them.
inline constexpr ConfigKey DshowSourceIndex {"/config/video", "ds_VideoSourceIndex", "0"};
inline constexpr ConfigKey DshowInputIndex {"/config/video", "ds_VideoInputIndex", "0"};
inline constexpr ConfigKey DshowSizeIndex {"/config/video", "ds_VideoSizeIndex", "0"};
inline constexpr ConfigKey DshowStandardIndex {"/config/video", "ds_videoStandardIndex", "0"};
inline constexpr ConfigKey DshowCompressorIndex {"/config/video", "ds_videocompressIndex", "0"};
inline constexpr ConfigKey DshowDeinterlacing {"/config/video", "dvsg_video_deinterlacing", "0"};
// Milliseconds the Windows stations waited for the card to write a still.
inline constexpr ConfigKey CaptureDelay {"/config/video", "ds_iCapDelay", "800"};

// SDK3000 card.
inline constexpr ConfigKey Sdk3000Card {"/config/sdk3000", "DefaultCard", "0"};
inline constexpr ConfigKey Sdk3000VideoSize {"/config/sdk3000", "VideoSize", "720 * 576"};
inline constexpr ConfigKey Sdk3000InputPort {"/config/sdk3000", "VIDEO_IN_port", "0"};
inline constexpr ConfigKey Sdk3000FrameRate {"/config/sdk3000", "FramrRate", "25"};
inline constexpr ConfigKey Sdk3000Compressor {"/config/sdk3000", "VideoCompress", "XviD MPEG-4 Codec"};
inline constexpr ConfigKey Sdk3000AutoStandard {"/config/sdk3000", "AutoSelectVideoStandard", "False"};
inline constexpr ConfigKey Sdk3000UseOverlay {"/config/sdk3000", "UseOverlay", "False"};
inline constexpr ConfigKey Sdk3000CaptureDelay {"/config/sdk3000", "CapDelay", "0"};
inline constexpr ConfigKey Sdk3000Standard {"/config/sdk3000", "VideoStandard", "None"};
inline constexpr ConfigKey Sdk3000RecordAudio {"/config/sdk3000", "RecordAudio", "False"};

// DGC133 HD card.
inline constexpr ConfigKey Dgc133Input {"/config/dgc133", "dgc133inputNumber", "0"};
inline constexpr ConfigKey Dgc133UseLibraryStill {"/config/dgc133", "dgc133cap_useNeiFunc", "True"};
inline constexpr ConfigKey Dgc133CaptureLog {"/config/dgc133", "dgc133capLog", "False"};

// VT-133 HD card.
inline constexpr ConfigKey Vt133RecordType {"/config/Record", "vt133_RecordType", "0"};

// Every key above, with the overlay keys of the SDK3000 card: a new station's
// config.xml carries each with its default.
std::span<const ConfigKey> videoKeys();

}  // namespace rezori::keys
