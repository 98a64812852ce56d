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

}  // namespace rezori
