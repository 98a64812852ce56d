/*
 * Reads and writes Queue_Room and WorkRoom, the map from a station's room name to a room id.
 * stationRoom follows that map with two lookups and fills a TQeueRoom, keeping a field's default
 * wherever its column is null or blank. addRoom inserts an idle room and, when given a station
 * name, maps the station to it through mapStation, which replaces any earlier mapping.
 */
#include "registration/queue/QueueRoomTable.h"

#include "core/Error.h"
#include "core/database/Connection.h"
#include "core/database/Dialect.h"
#include "core/database/Statement.h"

namespace rezori {

namespace {

// Placeholder shared by the name lookups, the status update and the WorkRoom statements.
const QString kName = QStringLiteral(":name");

// A text field of the row when it is neither null nor empty.
void takeText(const Statement& row, const char* column, QString& field)
{
    // Blank or whitespace-only text counts as missing and leaves the field at its default.
    // Otherwise the trimmed value replaces it.
    const QString value = row.value(QString::fromLatin1(column)).toString();
    if (!value.trimmed().isEmpty())
        field = value.trimmed();
}

void takeNumber(const Statement& row, const char* column, int& field)
{
    // A null or blank column keeps the field's default, so dlid stays -1. Any other value goes
    // through toInt, which gives 0 for text that is not a number.
    const QVariant value = row.value(QString::fromLatin1(column));
    if (!value.isNull() && !value.toString().trimmed().isEmpty())
        field = value.toInt();
}

}  // namespace

TQeueRoom QueueRoomTable::stationRoom(const QString& workRoomName) const
{
    TQeueRoom room;
    Statement map(connection_, QStringLiteral("select roomid from WorkRoom where WorkRoomName = :name"));
    map.bind(kName, workRoomName).exec();
    // With no mapping, or a null roomid, the default room with roomid -1 is returned.
    if (!map.next() || map.value(0).isNull())
        return room;
    Statement row(connection_, QStringLiteral("select * from Queue_Room where roomid = :id"));
    row.bind(QStringLiteral(":id"), map.value(0).toInt()).exec();
    // A mapping to a room that no longer exists also gives roomid -1.
    if (!row.next())
        return room;
    room.roomid = row.value(QStringLiteral("roomid")).toInt();
    takeText(row, "roomBianHao", room.roomBianHao);
    takeText(row, "roomName", room.roomName);
    takeText(row, "RoomJianShu", room.RoomJianShu);
    takeText(row, "status", room.status);
    takeNumber(row, "DisplayOrder", room.DisplayOrder);
    takeNumber(row, "dlid", room.dlid);
    return room;
}

int QueueRoomTable::roomId(const QString& roomName) const
{
    // When several rooms share a name, the lowest roomid is taken.
    Statement query(
        connection_, QStringLiteral("select roomid from Queue_Room where roomName = :name order by roomid"));
    query.bind(kName, roomName).exec();
    return query.next() ? query.value(0).toInt() : -1;
}

std::optional<int> QueueRoomTable::defaultQueue(int roomId) const
{
    Statement query(connection_, QStringLiteral("select dlid from Queue_Room where roomid = :id"));
    query.bind(QStringLiteral(":id"), roomId).exec();
    if (!query.next() || query.value(0).isNull())
        return std::nullopt;
    return query.value(0).toInt();
}

std::optional<QString> QueueRoomTable::status(const QString& roomName) const
{
    Statement query(
        connection_, QStringLiteral("select status from Queue_Room where roomName = :name order by roomid"));
    query.bind(kName, roomName).exec();
    if (!query.next())
        return std::nullopt;
    return query.value(0).toString().trimmed();
}

bool QueueRoomTable::setStatus(const QString& roomName, const QString& status) const
{
    Statement update(connection_, QStringLiteral("update Queue_Room set status = :status where roomName = :name"));
    update.bind(QStringLiteral(":status"), status).bind(kName, roomName).exec();
    // Every room of that name gets the status. The result is true when at least one row changed.
    return update.rowsAffected() > 0;
}

int QueueRoomTable::addRoom(const QString& roomName, int queueId, const QString& workRoomName) const
{
    Statement insert(connection_,
        connection_.dialect().insertReturningKey(QStringLiteral("Queue_Room"),
            {QStringLiteral("roomName"), QStringLiteral("status"), QStringLiteral("dlid"),
                QStringLiteral("DisplayOrder")},
            QStringLiteral("roomid")));
    // A new room starts idle, with display order 0.
    insert.bind(QStringLiteral(":roomName"), roomName)
        .bind(QStringLiteral(":status"), kRoomIdle)
        .bind(QStringLiteral(":dlid"), queueId)
        .bind(QStringLiteral(":DisplayOrder"), 0)
        .exec();
    if (!insert.next())
        throw Error(ErrorCode::Database, QStringLiteral("新诊室没有返回编号"));
    const int id = insert.value(0).toInt();
    // The station is mapped only when a station name is given. The seed's public room passes none.
    if (!workRoomName.isEmpty())
        mapStation(workRoomName, id);
    return id;
}

void QueueRoomTable::mapStation(const QString& workRoomName, int roomId) const
{
    // Deleting first leaves one WorkRoom row per station name, so calling this again moves the
    // station instead of adding a second mapping.
    Statement(connection_, QStringLiteral("delete from WorkRoom where WorkRoomName = :name")).bind(kName, workRoomName).exec();
    Statement(connection_, QStringLiteral("insert into WorkRoom (WorkRoomName, roomid) values (:name, :id)"))
        .bind(kName, workRoomName)
        .bind(QStringLiteral(":id"), roomId)
        .exec();
}

}  // namespace rezori
