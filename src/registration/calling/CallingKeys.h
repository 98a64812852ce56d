#pragma once

#include "core/config/ConfigKey.h"

namespace rezori::keys {

// Keys of the calling system and of the screen at the room's door.
inline constexpr ConfigKey UseCallingSystem {"/config/叫号系统", "B_useJH", "False"};
inline constexpr ConfigKey CallingSystemIp {"/config/叫号系统", "Screen_ip", "192.168.1.100"};
// TCP port; the calling system takes UDP datagrams on this port + 1.
inline constexpr ConfigKey CallingSystemPort {"/config/叫号系统", "port", "8192"};
inline constexpr ConfigKey CallingUsesUdp {"/config/叫号系统", "Check_UseUdp", "True"};
inline constexpr ConfigKey LockAfterCall {"/config/叫号系统", "B_Lock_AfterHJ", "False"};
inline constexpr ConfigKey CallLockSeconds {"/config/叫号系统", "lockTime", "30"};

inline constexpr ConfigKey UseRoomScreen {"/config/RoomScreen", "B_useRoomScreen", "False"};
inline constexpr ConfigKey RoomScreenIp {"/config/RoomScreen", "S_RoomScreenIp", "127.0.0.1"};
inline constexpr ConfigKey RoomScreenPort {"/config/RoomScreen", "I_RoomScreenPort", "6688"};
inline constexpr ConfigKey RoomScreenPatientTemplate {
    "/config/RoomScreen", "s_RoomScreenMask", "#WAITOR::NAME={name}&WINID={num}"};
inline constexpr ConfigKey RoomScreenTipsTemplate {"/config/RoomScreen", "S_RoomScreenMask_Tips", "#TIP::{tipinfo}#"};
inline constexpr ConfigKey RoomScreenHint {"/config/RoomScreen", "S_RoomScreenHint", "祝您健康!"};

}  // namespace rezori::keys
