/*
 * Seeds an empty queue setup and adds station rooms. seedEmptyQueueTables first checks the three
 * tables. Then, in one transaction, it adds each priority together with a queue of the same name
 * that uses it as default. It also adds the public room and, if asked, the station's room, both
 * with the first queue as default. addStationRoom reuses a room by name or adds it, then maps the
 * station to it, also in one transaction.
 */
#include "registration/queue/QueueSeed.h"

#include "registration/queue/QueuePriorityTable.h"
#include "registration/queue/QueueRoomTable.h"
#include "registration/queue/QueueTable.h"

#include "core/Error.h"
#include "core/database/Connection.h"
#include "core/database/Statement.h"
#include "core/database/Transaction.h"

namespace rezori {

namespace {

// Priority name and value; the emergency list is the entries of the "急诊"
// value, so it is the only one apart from the rest.
struct SeedPriority {
    const char* name;
    int value;
};
// Array order decides which queue is created first, and that queue ("普通") becomes the default of
// every seeded room.
constexpr SeedPriority kPriorities[] = {{"普通", 0}, {"急诊", 9}, {"预约", 0}, {"憋尿", 0}};

bool empty(const Connection& connection, const QString& table)
{
    Statement count(connection, QStringLiteral("select count(*) from %1").arg(table));
    count.exec();
    // A count that returns no row is treated as not empty, so seeding is skipped.
    return count.next() && count.value(0).toInt() == 0;
}

}  // namespace

bool seedEmptyQueueTables(const Connection& connection, const QString& stationRoomName)
{
    // A single row in any of the three tables stops the seed before a transaction is opened.
    if (!empty(connection, QStringLiteral("Queue_YouXianJi")) || !empty(connection, QStringLiteral("queue_DuiLie"))
        || !empty(connection, QStringLiteral("Queue_Room")))
        return false;
    Transaction transaction(connection);
    const QueuePriorityTable priorities(connection);
    const QueueTable queues(connection);
    int firstQueue = -1;
    for (const SeedPriority& priority : kPriorities) {
        const QString name = QString::fromUtf8(priority.name);
        // priorities.add returns the new YXID, which becomes the Defaultyxj of the queue of the
        // same name.
        const int queue = queues.add(name, priorities.add(name, priority.value));
        if (firstQueue < 0)
            firstQueue = queue;
    }
    const QueueRoomTable rooms(connection);
    rooms.addRoom(kPublicRoomName, firstQueue);
    // The station's room is added only when its trimmed name is not blank and differs from the
    // public room, which was just added. The room takes the trimmed name, while WorkRoom keeps the
    // name as given.
    if (!stationRoomName.trimmed().isEmpty() && stationRoomName.trimmed() != kPublicRoomName)
        rooms.addRoom(stationRoomName.trimmed(), firstQueue, stationRoomName);
    transaction.commit();
    return true;
}

int addStationRoom(
    const Connection& connection, const QString& roomName, const QString& stationRoomName, const QString& queueName)
{
    // The queue is checked before the transaction opens, so an unknown name throws with nothing
    // written.
    const int queue = QueueTable(connection).id(queueName);
    if (queue < 0)
        throw Error(ErrorCode::InvalidArgument, QStringLiteral("没有队列 %1").arg(queueName));
    Transaction transaction(connection);
    const QueueRoomTable rooms(connection);
    int room = rooms.roomId(roomName);
    // An existing room keeps its own default queue. queueName is used only for a new room.
    if (room < 0)
        room = rooms.addRoom(roomName, queue);
    rooms.mapStation(stationRoomName, room);
    transaction.commit();
    return room;
}

}  // namespace rezori
