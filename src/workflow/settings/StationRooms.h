#pragma once

#include <QString>
#include <QStringList>

namespace rezori {

class Connection;

namespace settings {

// The rooms and image servers the pages "站点管理", "PACS" and
// "图像采集设置" offer, read from the main database.
class StationRooms {
public:
    explicit StationRooms(const Connection& main) : main_(main) { }

    // Each non-empty WorkRoomName of WorkRoom once, in row order.
    QStringList rooms() const;
    // Each non-empty ServerName of ServerImagePath once.
    QStringList imageServers() const;
    // The ImagePath of the named server; empty when there is none.
    QString imagePathOf(const QString& serverName) const;

    // "增加到允许": the room filter with the room appended after a comma
    // (the room alone for an empty filter). Repeats are kept.
    static QString allowRoom(const QString& filter, const QString& room);

private:
    const Connection& main_;
};

}  // namespace settings
}  // namespace rezori
