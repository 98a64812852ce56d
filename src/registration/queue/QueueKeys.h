/*
 * Declares the queue window's configuration keys. Each key is a group path, a key name and a
 * default kept as text. The first group holds the calling system's options, and the second holds
 * the window's geometry and the last chosen queue.
 */
#pragma once

#include "core/config/ConfigKey.h"

namespace rezori::keys {

// The queue window's options and bounds. The calling system's keys are the
// calling links' (registration/calling/CallingKeys.h).
inline constexpr ConfigKey QueueAppointmentFilter {"/config/叫号系统", "预约检索条件", "0"};
// Boolean options default to the text "False", not to 0.
inline constexpr ConfigKey QueueAnyQueue {"/config/叫号系统", "B_HuJiao_DuiLieNotLimit", "False"};
inline constexpr ConfigKey QueueShowHints {"/config/叫号系统", "check_showHint", "False"};
inline constexpr ConfigKey QueueStickToLeftEdge {"/config/叫号系统", "Check_SnapScreenLeft", "False"};
inline constexpr ConfigKey QueueAutoCreate {"/config/叫号系统", "自动新建", "False"};
inline constexpr ConfigKey QueueAutoRefresh {"/config/叫号系统", "B_Queue_AutoRefsh", "False"};
inline constexpr ConfigKey QueueRefreshSeconds {"/config/叫号系统", "i_QueueAutoRefshTimer", "10"};

inline constexpr ConfigKey QueueWindowLeft {"/config/QueueFrom", "left", "0"};
inline constexpr ConfigKey QueueWindowTop {"/config/QueueFrom", "top", "20"};
inline constexpr ConfigKey QueueWindowWidth {"/config/QueueFrom", "width", "1024"};
inline constexpr ConfigKey QueueWindowHeight {"/config/QueueFrom", "height", "800"};
inline constexpr ConfigKey QueueWindowSplitter {"/config/QueueFrom", "uMspliter", "250"};
// The last chosen queue defaults to the text 不限 rather than to a queue name.
inline constexpr ConfigKey QueueLastChosen {"/config/QueueFrom", "tmpLastDuiLie", "不限"};

}  // namespace rezori::keys
