#pragma once

#include <QDateTime>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>

namespace rezori {

class Connection;

enum class QueueList { Normal, Emergency, Appointment, Accepted };

// Appointment time filter ("预约检索条件").
enum class AppointmentFilter { All = 0, NotBeforeNow = 1, NotAfterNow = 2 };

// What the four lists of a room depend on.
struct QueueListCriteria {
    int ownRoom = -1;
    int publicRoom = -1;
    int queueId = -1;
    bool anyQueue = false;  // "不限": no queue condition
    bool ownRoomOnly = false;  // "仅显示  本诊室  的排队病人"
    AppointmentFilter appointments = AppointmentFilter::All;
    QDateTime now;
    // The value of the "急诊" priority; without such a priority no entry is
    // an emergency, so the emergency list is empty and the normal list takes
    // every priority.
    std::optional<int> emergencyValue;
};

struct QueueListQuery {
    QString sql;
    QList<std::pair<QString, QVariant>> bindings;  // placeholder, value
    bool empty = false;  // nothing can match; not run
};

// The select of one list from queue_duiLieingView, its values bound. Entries
// without a priority, appointment flag or handling room count as priority 0,
// no appointment and no room.
QueueListQuery queueListQuery(QueueList list, const QueueListCriteria& criteria);

// Runs it; an empty query gives no rows.
QList<QSqlRecord> loadQueueList(const Connection& connection, QueueList list, const QueueListCriteria& criteria);

// One entry as the lists show it (the same column titles), whatever its
// state; nullopt when there is no such entry.
std::optional<QSqlRecord> loadQueueEntry(const Connection& connection, int entryId);

}  // namespace rezori
