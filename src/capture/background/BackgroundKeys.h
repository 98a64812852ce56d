#pragma once

#include "core/config/ConfigKey.h"

namespace rezori::keys {

// The toolbar entry "缓冲区图像" of the capture buffer.
inline constexpr ConfigKey UseCaptureBuffer {"/config/Capture", "UseHouTaiCap", "False"};
// The check box "启用后台采集" on the toolbar.
inline constexpr ConfigKey ShowBackgroundSwitch {"/config/RightTab", "B_useTitleOpenHouTaiCap", "True"};
// Comma-separated room names offered in the room filter of the entry list.
inline constexpr ConfigKey RoomFilter {"/config/Room", "Room_filterString", ""};
// The background list window: "载入图像" takes the earliest row of the list.
inline constexpr ConfigKey LoadEarliestRow {"/config/招告编辑器", "MoveLastToQT", "False"};
// The background list window: "快速新建" shown, as last chosen.
inline constexpr ConfigKey QuickNewShown {"/config/Capture", "speed", "False"};

}  // namespace rezori::keys
