#pragma once

#include "core/Error.h"
#include "core/config/ConfigKey.h"
#include "core/config/SystemParams.h"
#include "core/log/DailyLog.h"

namespace rezori {

// A setting a check box or menu stores at once: written and config.xml saved.
// A failed save is logged; the value stays in effect for this run.
template <typename Value> void storeSetting(TSystemParams& params, const ConfigKey& key, const Value& value)
{
    if constexpr (std::is_same_v<Value, bool>)
        writeBool(params, key, value);
    else if constexpr (std::is_integral_v<Value>)
        writeInteger(params, key, value);
    else
        writeString(params, key, value);
    try {
        params.Save();
    } catch (const Error& e) {
        WriteLog(QStringLiteral("配置"), e.message());
    }
}

}  // namespace rezori
