#pragma once

#include <QString>

namespace rezori {

class Connection;

// Gives a database without any queue, priority or room the rows a station
// needs to use the waiting queue: the priorities "普通" (0), "急诊", "预约"
// and "憋尿", a queue of each name with that priority as its default, the
// public room "公共诊室" and, when `stationRoomName` is not empty, a room of
// that name mapped to the station in WorkRoom. A database where the triage
// side keeps any of these rows is left alone. Returns whether it seeded.
bool seedEmptyQueueTables(const Connection& connection, const QString& stationRoomName);

// A station's room for a site without a triage side that keeps the rooms:
// the room `roomName` (added with `queueName` as its default queue when it
// does not exist) and the station of room name `stationRoomName` mapped to
// it, in one transaction. Returns the room's id. An unknown queue throws
// Error(InvalidArgument).
int addStationRoom(
    const Connection& connection, const QString& roomName, const QString& stationRoomName, const QString& queueName);

}  // namespace rezori
