#pragma once

#include "core/config/ConfigKey.h"

namespace rezori::keys {

// Append mode ("追加"): a template's text goes after the report's text.
inline constexpr ConfigKey ModInsertAddToLast {"/config/modform", "B_ModInsertAddToLast", "False"};
// "显示窗口": a template stays in the template window until "写入报告&W".
inline constexpr ConfigKey ShowModTreeFrom {"/config/mod", "B_ShowModTreeFrom", "False"};
// The template window's width, its "窗口置顶", and the width of its editors.
inline constexpr ConfigKey ModFormWidth {"/config/modform", "modformwidth", "769"};
inline constexpr ConfigKey ModFormOnTop {"/config/modform", "ontop", "True"};
inline constexpr ConfigKey RichWidth {"/config/报告编辑器", "RichWidth", "620"};

}  // namespace rezori::keys
