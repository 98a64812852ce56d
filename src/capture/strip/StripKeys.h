#pragma once

#include "core/config/ConfigKey.h"

namespace rezori::keys {

// The report slots' crop rectangle (written by the print-image crop window)
// and whether a picture entering a slot is cropped at once.
inline constexpr ConfigKey PrintCropAuto {"/config/PrtImageCut", "Autocut", "False"};
inline constexpr ConfigKey PrintCropLeft {"/config/PrtImageCut", "left", "0"};
inline constexpr ConfigKey PrintCropTop {"/config/PrtImageCut", "top", "0"};
inline constexpr ConfigKey PrintCropWidth {"/config/PrtImageCut", "width", "0"};
inline constexpr ConfigKey PrintCropHeight {"/config/PrtImageCut", "height", "0"};

// "采集图像后自动显示图像": the strip page comes to front after each capture.
inline constexpr ConfigKey ShowStripAfterCapture {"/config/MainForm", "B_AfterCap_ts_capSshow", "False"};
// Hovering a thumbnail shows the dynamic magnifier.
inline constexpr ConfigKey HoverMagnifier {"/config/part", "B_useImgDongTaiFanda", "False"};

}  // namespace rezori::keys
