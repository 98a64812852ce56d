#pragma once

#include "core/config/ConfigKey.h"

namespace rezori::keys {

// Trailing blank lines of the findings and the conclusion are removed before
// a save when this is 1.
inline constexpr ConfigKey DeleteEnter {"/config/报告编辑器", "DeleteEnter", "0"};

// The default font of both rich editors.
inline constexpr ConfigKey FontName {"/config/Font", "name", "宋体"};
inline constexpr ConfigKey FontSize {"/config/Font", "Size", "14"};
inline constexpr ConfigKey FontColor {"/config/Font", "color", "clWindowText"};
inline constexpr ConfigKey FontStyle {"/config/Font", "style", "[]"};

// Background colours of the findings and the conclusion editor.
inline constexpr ConfigKey FindingsBackground {"/config/Richedit", "sj_color", "clWindow"};
inline constexpr ConfigKey ConclusionBackground {"/config/Richedit", "ts_color", "clWindow"};

// The phrase library tab "常用词条" is shown.
inline constexpr ConfigKey UsePhraseLibraryTab {"/config/RightTab", "B_useTab_ChangYongCiTiao", "0"};
// The measurement items tab "测量" is shown.
inline constexpr ConfigKey UseMeasurementTab {"/config/RightTab", "B_UseTab_Celiang", "0"};

}  // namespace rezori::keys
