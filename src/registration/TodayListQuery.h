#pragma once

#include "core/database/DatabaseEngine.h"

#include <QString>

namespace rezori {

// The select part of the today's list: the site's "sql_TodayList" when it is
// one SELECT ending with its FROM clause (no WHERE, no statement separator,
// no comment that could hide the room and day conditions appended to it),
// else the default. A configured text that is refused is logged.
QString todayListSelect(const QString& configured, DatabaseEngine engine);

// The default select part for an engine (bit columns compare with true and
// false except on SQL Server).
QString defaultTodayListSelect(DatabaseEngine engine);

}  // namespace rezori
