#pragma once

#include <QString>

namespace rezori {

// The names the program gives an examination until the patient's name is
// typed: "未命名" (a new examination), "写" and "采" (created for writing or
// capturing only), "不改变采写状态" (created without touching the room's
// targets).
inline bool isPlaceholderName(const QString& name)
{
    return name == QStringLiteral("未命名") || name == QStringLiteral("写") || name == QStringLiteral("采")
        || name == QStringLiteral("不改变采写状态");
}

}  // namespace rezori
