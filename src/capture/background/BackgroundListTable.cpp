#include "capture/background/BackgroundListTable.h"

#include "core/database/Connection.h"
#include "core/database/Statement.h"

namespace rezori {

namespace {

// Shared by examined() and addQuick(), so quick rows are among those examined() returns.
const QString kExamined = QStringLiteral("已检查");

}  // namespace

// An empty room picks the query without a room clause, so rows of every room are read.
QList<BackgroundListRow> BackgroundListTable::list(const QDate& day, const QString& room) const
{
    return read(room.isEmpty()
            ? QStringLiteral("select * from 当日队列表 where 检查时间 = :day order by lid desc")
            : QStringLiteral("select * from 当日队列表 where 检查时间 = :day and WorkRoomName = :room order by lid desc"),
        day, room);
}

// Passes an empty room because this query has no :room placeholder.
QList<BackgroundListRow> BackgroundListTable::examined(const QDate& day) const
{
    return read(QStringLiteral("select * from 当日队列表 where 排号状态 = :state and 检查时间 = :day order by lid desc"), day, {});
}

// Binds :room and :state only when the SQL text contains them, which lets one reader serve every
// query.
QList<BackgroundListRow> BackgroundListTable::read(const QString& sql, const QDate& day, const QString& room) const
{
    Statement query(connection_, sql);
    // The day is bound as its midnight, so only rows whose 检查时间 holds exactly that moment match,
    // such as those addQuick writes.
    query.bindDateTime(QStringLiteral(":day"), day.startOfDay());
    if (sql.contains(QStringLiteral(":room")))
        query.bind(QStringLiteral(":room"), room);
    if (sql.contains(QStringLiteral(":state")))
        query.bind(QStringLiteral(":state"), kExamined);
    query.exec();
    QList<BackgroundListRow> rows;
    while (query.next()) {
        BackgroundListRow row;
        row.lid = query.value(QStringLiteral("lid")).toInt();
        // Text columns are trimmed, so padded values compare equal to what the window shows.
        row.number = query.value(QStringLiteral("超声号")).toString().trimmed();
        row.state = query.value(QStringLiteral("排号状态")).toString().trimmed();
        row.folder = query.value(QStringLiteral("图像路径")).toString().trimmed();
        row.imageCount = query.value(QStringLiteral("已采图像")).toInt();
        // Only the date part of 检查时间 is kept.
        row.date = readDateTime(query.value(QStringLiteral("检查时间"))).date();
        row.room = query.value(QStringLiteral("WorkRoomName")).toString().trimmed();
        rows << row;
    }
    return rows;
}

QStringList BackgroundListTable::rooms() const
{
    Statement query(connection_, QStringLiteral("select WorkRoomName from WorkRoom order by WorkRoomName"));
    query.exec();
    QStringList rooms;
    while (query.next()) {
        const QString room = query.value(0).toString().trimmed();
        // Blank names are dropped, and repeated names keep only their first place in the ordered
        // list.
        if (!room.isEmpty() && !rooms.contains(room))
            rooms << room;
    }
    return rooms;
}

void BackgroundListTable::setImageCount(int lid, int count) const
{
    Statement(connection_, QStringLiteral("update 当日队列表 set 已采图像 = :count where lid = :lid"))
        .bind(QStringLiteral(":count"), count)
        .bind(QStringLiteral(":lid"), lid)
        .exec();
}

void BackgroundListTable::addQuick(const QString& number, const QString& folder, const QDate& day, const QString& room) const
{
    Statement(connection_,
        QStringLiteral("insert into 当日队列表 (超声号, 排号状态, 图像路径, 已采图像, 检查时间, WorkRoomName)"
                       " values (:number, :state, :folder, 0, :day, :room)"))
        .bind(QStringLiteral(":number"), number)
        .bind(QStringLiteral(":state"), kExamined)
        .bind(QStringLiteral(":folder"), folder)
        .bindDateTime(QStringLiteral(":day"), day.startOfDay())
        .bind(QStringLiteral(":room"), room)
        .exec();
}

void BackgroundListTable::remove(int lid) const
{
    Statement(connection_, QStringLiteral("delete from 当日队列表 where lid = :lid")).bind(QStringLiteral(":lid"), lid).exec();
}

// Matches on the id column rather than lid, so every queue row of that examination goes.
void BackgroundListTable::removeExamination(int id) const
{
    Statement(connection_, QStringLiteral("delete from 当日队列表 where id = :id")).bind(QStringLiteral(":id"), id).exec();
}

}  // namespace rezori
