/*
 * Builds the stored values of a new background entry: with prefix "B" at 14:05:09 on 3 March, the
 * number is "B0303140509", with "hh" giving the 24-hour hour.
 */
#include "capture/background/BackgroundEntry.h"

namespace rezori {

BackgroundEntry newBackgroundEntry(const QString& prefix, const QString& room, const QString& name, const QDateTime& now)
{
    BackgroundEntry entry;
    entry.number = prefix + now.toString(QStringLiteral("MMddhhmmss"));
    entry.name = name;
    entry.subPath = QStringLiteral("\\") + now.toString(QStringLiteral("yyyy\\MM\\dd")) + QStringLiteral("\\") + entry.number;
    entry.room = room;
    return entry;
}

}  // namespace rezori
