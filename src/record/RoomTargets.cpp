/*
 * Moves a room's capture or write mark from one examination to another through PatientTable. It
 * reads the current target, clears the room's marks in the day range and sets the new one, all
 * inside one transaction.
 */
#include "record/RoomTargets.h"

#include "core/database/Transaction.h"
#include "record/PatientTable.h"

namespace rezori {

DayRange DayRange::of(const QDate& first, const QDate& last)
{
    // The end is the last second of the last day, so the range covers whole days.
    return {QDateTime(first, QTime(0, 0, 0)), QDateTime(last, QTime(23, 59, 59))};
}

void RoomTargets::set(Mark mark, int id, bool makeTarget, const DayRange& days) const
{
    const PatientTable table(connection_);
    Transaction transaction(connection_);
    // The previous target must be read before clearing, because clearing erases the mark that
    // keeps it when makeTarget is false.
    const std::optional<RoomTarget> previous = read(mark, days);
    table.clearMarks(mark, room_, days, id);
    // Zero means no target: with makeTarget false and no earlier mark, every mark stays cleared.
    const int target = makeTarget ? id : (previous ? previous->id : 0);
    if (target != 0)
        table.setMark(mark, target);
    transaction.commit();
}

std::optional<RoomTarget> RoomTargets::read(Mark mark, const DayRange& days) const
{
    return PatientTable(connection_).markedRow(mark, room_, days);
}

}  // namespace rezori
