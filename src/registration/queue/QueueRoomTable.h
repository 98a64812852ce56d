#pragma once

#include <QString>
#include <optional>

namespace rezori {

class Connection;

// The workstation's room (TQeueRoom); roomid −1 when the station's room is
// not in workroom or queue_room.
struct TQeueRoom {
    int roomid = -1;
    QString roomBianHao;
    QString roomName;
    QString RoomJianShu;
    int DisplayOrder = 0;
    QString status;
    int dlid = -1;
};

inline const QString kPublicRoomName = QStringLiteral("公共诊室");
inline const QString kRoomBusy = QStringLiteral("忙碌");
inline const QString kRoomIdle = QStringLiteral("空闲");

// The only place that speaks SQL about Queue_Room rows and the station-to-
// room map workroom.
class QueueRoomTable {
public:
    explicit QueueRoomTable(const Connection& connection) : connection_(connection) { }

    TQeueRoom stationRoom(const QString& workRoomName) const;
    // The id of the room of that name, −1 when there is none.
    int roomId(const QString& roomName) const;
    int publicRoomId() const { return roomId(kPublicRoomName); }
    // The room's default queue (dlid); nullopt when none or no such room.
    std::optional<int> defaultQueue(int roomId) const;
    // status of the named room; nullopt when there is no such room.
    std::optional<QString> status(const QString& roomName) const;
    // False when no room has that name.
    bool setStatus(const QString& roomName, const QString& status) const;

    // Adds a room and maps the station's room name to it; returns its id.
    int addRoom(const QString& roomName, int queueId, const QString& workRoomName = {}) const;
    // The station of that room name works in the room from now on.
    void mapStation(const QString& workRoomName, int roomId) const;

private:
    const Connection& connection_;
};

}  // namespace rezori
