#pragma once

#include "core/config/ConfigKey.h"

namespace rezori::keys {

// The item list checks every item not bound to another examination when
// nothing is checked after loading (check box "自动").
inline constexpr ConfigKey AutoSelectNotExamPart {"/config/Part", "B_AutoSelect_NotExamPart", "False"};
// The item list and its binding are switched off.
inline constexpr ConfigKey UseEasyHisPort {"/config/HIS", "B_UseEasyHisPort", "False"};
// The parts window opens by itself when a new record is created.
inline constexpr ConfigKey UsePartWindow {"/config/模板", "usePartWindow", "False"};

}  // namespace rezori::keys
