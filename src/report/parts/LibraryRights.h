#pragma once

#include "core/users/LoginRights.h"

#include <QString>

namespace rezori {

// The shared libraries of the template database (organs with their fees,
// combinations, the class lists and the templates) are changed only by users
// with the template-editing right.
inline bool mayEditSharedLibraries(const TLoginQX& login)
{
    return login.B_EnableEditMod;
}

inline QString sharedLibraryRefusal()
{
    return QStringLiteral("没有修改模板的权限");
}

}  // namespace rezori
