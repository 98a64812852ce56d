/*
 * Reads the room list from "Room_filterString" by splitting on commas, trimming, and dropping
 * blanks and repeats. "A, B,,A" gives "A", "B", then "所有诊室".
 */
#include "capture/background/BackgroundListFilter.h"

#include "capture/background/BackgroundKeys.h"

namespace rezori {

QStringList backgroundRoomChoices(TSystemParams& params)
{
    QStringList rooms;
    for (const QString& room : readString(params, keys::RoomFilter).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString trimmed = room.trimmed();
        if (!trimmed.isEmpty() && !rooms.contains(trimmed))
            rooms << trimmed;
    }
    rooms << QStringLiteral("所有诊室");
    return rooms;
}

}  // namespace rezori
