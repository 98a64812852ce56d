/*
 * Reads room names, image server names and one server's image path through the main connection.
 * Each query runs before its rows are read. The two name lists share distinctNonEmpty for
 * de-duplication.
 */
#include "workflow/settings/StationRooms.h"

#include "core/database/Statement.h"

namespace rezori::settings {

namespace {

// Reads column 0 of every remaining row and skips empty text and values already collected. The
// first occurrence of a value therefore fixes its place in the list.
QStringList distinctNonEmpty(Statement& query)
{
    QStringList values;
    while (query.next()) {
        const QString value = query.value(0).toString();
        if (!value.isEmpty() && !values.contains(value))
            values.append(value);
    }
    return values;
}

}  // namespace

QStringList StationRooms::rooms() const
{
    Statement query(main_, QStringLiteral("select WorkRoomName from WorkRoom"));
    query.exec();
    return distinctNonEmpty(query);
}

QStringList StationRooms::imageServers() const
{
    Statement query(main_, QStringLiteral("select ServerName from ServerImagePath"));
    query.exec();
    return distinctNonEmpty(query);
}

QString StationRooms::imagePathOf(const QString& serverName) const
{
    Statement query(main_, QStringLiteral("select ImagePath from ServerImagePath where ServerName = :name"));
    query.bind(QStringLiteral(":name"), serverName).exec();
    // Only the first matching row is read, so when a server name repeats, the path of the first
    // row returned wins.
    return query.next() ? query.value(0).toString() : QString();
}

QString StationRooms::allowRoom(const QString& filter, const QString& room)
{
    // For example, filter "超声一室" and room "超声二室" give "超声一室,超声二室".
    return filter.isEmpty() ? room : filter + QLatin1Char(',') + room;
}

}  // namespace rezori::settings
