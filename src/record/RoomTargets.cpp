#include "record/RoomTargets.h"

#include "core/database/Connection.h"
#include "core/database/Statement.h"
#include "core/database/Transaction.h"

namespace rezori {

namespace {

QString columnOf(RoomTargets::Mark mark)
{
    return mark == RoomTargets::Mark::Capture ? QStringLiteral("capReportstatus") : QStringLiteral("WeriteReportStatus");
}

// The room's recent examinations, as every statement here names them.
const QString kRoomRows = QStringLiteral(" LastEditRoom = :room and LastEditDate >= :from and LastEditDate <= :to ");

Statement& bindRoom(Statement& statement, const QString& room, const DayRange& days)
{
    return statement.bind(QStringLiteral(":room"), room)
        .bindDateTime(QStringLiteral(":from"), days.from)
        .bindDateTime(QStringLiteral(":to"), days.to);
}

}  // namespace

DayRange DayRange::of(const QDate& first, const QDate& last)
{
    return {QDateTime(first, QTime(0, 0, 0)), QDateTime(last, QTime(23, 59, 59))};
}

void RoomTargets::set(Mark mark, int id, bool makeTarget, const DayRange& days) const
{
    const QString column = columnOf(mark);
    Transaction transaction(connection_);
    std::optional<RoomTarget> previous = read(mark, days);
    Statement clear(connection_, QStringLiteral("update patient set ") + column + QStringLiteral(" = 0 where") + kRoomRows
                                     + QStringLiteral("and id <> :id"));
    bindRoom(clear, room_, days).bind(QStringLiteral(":id"), id).exec();
    const int target = makeTarget ? id : (previous ? previous->id : 0);
    if (target != 0) {
        Statement(connection_, QStringLiteral("update patient set ") + column + QStringLiteral(" = 1 where id = :id"))
            .bind(QStringLiteral(":id"), target)
            .exec();
    }
    transaction.commit();
}

std::optional<RoomTarget> RoomTargets::read(Mark mark, const DayRange& days) const
{
    Statement query(connection_, connection_.dialect().selectFirst(1,
        QStringLiteral("id, csid, name, imagepath from patient where") + kRoomRows + QStringLiteral("and ")
            + columnOf(mark) + QStringLiteral(" = 1 order by LastEditDate desc")));
    bindRoom(query, room_, days).exec();
    if (!query.next())
        return std::nullopt;
    return RoomTarget{query.value(0).toInt(), query.value(1).toString(), query.value(2).toString(), query.value(3).toString()};
}

}  // namespace rezori
