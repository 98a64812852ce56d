#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace rezori {

class Connection;

// The days today's list covers: from the first day 00:00:00 to the last
// day 23:59:59.
struct DayRange {
    QDateTime from;
    QDateTime to;
    static DayRange of(const QDate& first, const QDate& last);
};

// The two marks a room's examinations carry.
enum class RoomMark { Capture, Write };

// A room's capture target or write target.
struct RoomTarget {
    int id = 0;
    QString csid;
    QString name;
    QString imagePath;  // the row's imagepath (Windows form)
};

// Each room has at most one examination it captures for and one it writes
// the report for, marked in capReportstatus and WeriteReportStatus of the
// room's recent examinations (LastEditRoom, LastEditDate within the day
// range), so that every station of the room sees them. Marks are found and
// cleared by the same columns, each change in one transaction.
class RoomTargets {
public:
    using Mark = RoomMark;

    RoomTargets(const Connection& connection, QString room) : connection_(connection), room_(std::move(room)) { }

    // Makes the examination `id` the room's target; with `makeTarget` false
    // the room keeps the target it had (the other marks are cleared all the
    // same, as the Windows stations do).
    void set(Mark mark, int id, bool makeTarget, const DayRange& days) const;
    std::optional<RoomTarget> read(Mark mark, const DayRange& days) const;

private:
    const Connection& connection_;
    QString room_;
};

}  // namespace rezori
