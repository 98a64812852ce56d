#pragma once

#include "core/config/ConfigKey.h"

namespace rezori::keys {

// Keys of registration, the quick list and the today's list (the room and
// the today's list's day range are the core's).
inline constexpr ConfigKey QuickListNewFirst {"/config/Quick", "FirdtNewAfterGet", "False"};
inline constexpr ConfigKey QueueButtonOpensRegistrations {"/config/叫号系统", "B_NZHjlstToDengJilst", "False"};
inline constexpr ConfigKey QuickListRooms {"/config/Room", "Room_filterString", ""};

}  // namespace rezori::keys
