#pragma once

#include "workflow/settings/SettingsControl.h"

namespace rezori::settings {

// The pages of "系统设置" whose controls map to stored keys, in the order of
// the window's tree. Pages that edit database tables ("临床科室", "临床信息",
// "站点管理", "用户管理", "存储路径") list only their stored controls here.
std::span<const Page> settingsPages();

}  // namespace rezori::settings
