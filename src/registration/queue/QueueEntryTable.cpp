/*
 * Holds the SQL statements on Queue_ZiDuiLie rows, run through the Connection and Statement
 * wrappers. The two claims are conditional updates, and rowsAffected tells a win from a loss; a
 * loss is explained by refusal, which rereads the row. The setters write without conditions.
 * insertWaiting merges the caller's values over the waiting defaults and asks the dialect for an
 * insert that returns the new ZDLID.
 */
#include "registration/queue/QueueEntryTable.h"

#include "core/Error.h"
#include "core/database/Connection.h"
#include "core/database/Dialect.h"
#include "core/database/Statement.h"

#include <QDateTime>

namespace rezori {

namespace {

const QString kId = QStringLiteral(":id");
const QString kOwn = QStringLiteral(":own");

}  // namespace

QString unknownRoomMessage()
{
    return QStringLiteral(
        "本站点的诊室不在诊室表中，不能呼叫或受理病人。请在 workroom 和 queue_room 中登记本站点的诊室");
}

ClaimResult QueueEntryTable::claimCall(int entryId, int ownRoom) const
{
    if (ownRoom < 0)
        return {false, unknownRoomMessage()};
    // The update goes through only while the entry waits (排队中) and is held by no room (-1 or NULL)
    // or by this room, so a repeated claim from the holder still wins.
    Statement claim(connection_,
        QStringLiteral("update Queue_ZiDuiLie set hjstate = 1, lastRoomId = :own where ZDLID = :id"
                       " and coalesce(lastRoomId, -1) in (-1, :own2) and PDStatite = '排队中'"));
    // The room is bound under two names, one for each place it appears in the SQL.
    claim.bind(kOwn, ownRoom).bind(QStringLiteral(":own2"), ownRoom).bind(kId, entryId).exec();
    return claim.rowsAffected() == 1 ? ClaimResult {true, {}} : refusal(entryId, ownRoom);
}

ClaimResult QueueEntryTable::claimArrival(int entryId, int ownRoom) const
{
    if (ownRoom < 0)
        return {false, unknownRoomMessage()};
    // Besides accepting the entry, this stamps LastEditDate, which orders the accepted list newest
    // first.
    Statement claim(connection_,
        QStringLiteral("update Queue_ZiDuiLie set PDStatite = '受理', hjstate = 2, lastRoomId = :own,"
                       " LastEditDate = :now where ZDLID = :id"
                       " and coalesce(lastRoomId, -1) in (-1, :own2) and PDStatite = '排队中'"));
    claim.bind(kOwn, ownRoom)
        .bindDateTime(QStringLiteral(":now"), QDateTime::currentDateTime())
        .bind(QStringLiteral(":own2"), ownRoom)
        .bind(kId, entryId)
        .exec();
    return claim.rowsAffected() == 1 ? ClaimResult {true, {}} : refusal(entryId, ownRoom);
}

// Why a claim found nothing to change: another room has the entry, or it no
// longer waits.
ClaimResult QueueEntryTable::refusal(int entryId, int ownRoom) const
{
    // The left join keeps the row when the holder has no Queue_Room entry; the room name then
    // reads as empty.
    Statement entry(connection_,
        QStringLiteral("select z.lastRoomId, z.PDStatite, r.roomName from Queue_ZiDuiLie z"
                       " left join Queue_Room r on r.roomid = z.lastRoomId where z.ZDLID = :id"));
    entry.bind(kId, entryId).exec();
    if (!entry.next())
        return {false, QStringLiteral("排队记录已不存在，请刷新列表")};
    // A NULL holder counts as -1, meaning no room, as in the claims' coalesce.
    const int holder = entry.value(0).isNull() ? -1 : entry.value(0).toInt();
    if (holder != -1 && holder != ownRoom) {
        const QString room = entry.value(2).toString().trimmed();
        // Example: for an entry held by room 3 with no name found, the message names the room by
        // its number, 3.
        return {false, QStringLiteral("当前记录已被诊室:%1呼叫!").arg(room.isEmpty() ? QString::number(holder) : room)};
    }
    // Otherwise no other room holds the entry, so the claim failed because the entry is no longer
    // 排队中.
    return {false, QStringLiteral("当前记录的排队状态已是\"%1\"，请刷新列表").arg(entry.value(1).toString().trimmed())};
}

void QueueEntryTable::setCallState(int entryId, CallState state, int handlingRoom) const
{
    Statement(
        connection_, QStringLiteral("update Queue_ZiDuiLie set hjstate = :st, lastRoomId = :room where ZDLID = :id"))
        .bind(QStringLiteral(":st"), static_cast<int>(state))
        .bind(QStringLiteral(":room"), handlingRoom)
        .bind(kId, entryId)
        .exec();
}

void QueueEntryTable::setRemark(int entryId, const QString& remark) const
{
    Statement(
        connection_, QStringLiteral("update Queue_ZiDuiLie set beizhu = :remark, lastRoomId = -1 where ZDLID = :id"))
        .bind(QStringLiteral(":remark"), remark)
        .bind(kId, entryId)
        .exec();
}

void QueueEntryTable::refer(int entryId, int queueId, int priorityId) const
{
    Statement(connection_,
        QStringLiteral("update Queue_ZiDuiLie set dlid = :dlid, zhuanZhenState = 1, yxid = :yxid where ZDLID = :id"))
        .bind(QStringLiteral(":dlid"), queueId)
        .bind(QStringLiteral(":yxid"), priorityId)
        .bind(kId, entryId)
        .exec();
}

std::optional<QSqlRecord> QueueEntryTable::row(int entryId) const
{
    Statement query(connection_, QStringLiteral("select * from Queue_ZiDuiLie where ZDLID = :id"));
    query.bind(kId, entryId).exec();
    if (!query.next())
        return std::nullopt;
    return query.query().record();
}

std::optional<QString> QueueEntryTable::subImagePath(int entryId) const
{
    Statement query(connection_, QStringLiteral("select subImagePath from Queue_ZiDuiLie where ZDLID = :id"));
    query.bind(kId, entryId).exec();
    if (!query.next())
        return std::nullopt;
    return query.value(0).toString().trimmed();
}

QString QueueEntryTable::storeSubImagePath(int entryId, const QString& folder) const
{
    // The condition keeps a folder already stored, so when two rooms store at once only the first
    // write lands; a blank or NULL value counts as none.
    Statement(connection_,
        QStringLiteral("update Queue_ZiDuiLie set subImagePath = :folder where ZDLID = :id"
                       " and coalesce(subImagePath, '') = ''"))
        .bind(QStringLiteral(":folder"), folder)
        .bind(kId, entryId)
        .exec();
    // Rereads so the caller gets the folder that won, whether its own or the earlier one; the
    // result is empty if the entry is gone.
    return subImagePath(entryId).value_or(QString());
}

int QueueEntryTable::insertWaiting(const QList<std::pair<QString, QVariant>>& values) const
{
    // Each default sits at the same index in columns and bound, so a caller's value for one of
    // them replaces it in place.
    QStringList columns {QStringLiteral("PDStatite"), QStringLiteral("hjstate"), QStringLiteral("lastRoomId")};
    QList<QVariant> bound {QStringLiteral("排队中"), 0, -1};
    for (const auto& [column, value] : values) {
        // Columns are matched case-insensitively, so a caller's hjState overrides the default
        // hjstate instead of adding a second column.
        const qsizetype given = columns.indexOf(column, Qt::CaseInsensitive);
        if (given >= 0) {
            bound[given] = value;
        } else {
            columns << column;
            bound << value;
        }
    }
    QStringList placeholders;
    for (qsizetype i = 0; i < columns.size(); ++i)
        placeholders << QStringLiteral(":v%1").arg(i);
    Statement insert(connection_,
        connection_.dialect().insertReturningKey(
            QStringLiteral("Queue_ZiDuiLie"), columns, placeholders, QStringLiteral("ZDLID")));
    for (qsizetype i = 0; i < bound.size(); ++i) {
        // QDateTime values, such as those parsed by the import, are bound with bindDateTime; all
        // other values are bound with bind.
        if (bound[i].typeId() == QMetaType::QDateTime)
            insert.bindDateTime(placeholders[i], bound[i].toDateTime());
        else
            insert.bind(placeholders[i], bound[i]);
    }
    insert.exec();
    if (!insert.next())
        throw Error(ErrorCode::Database, QStringLiteral("新排队记录没有返回编号"));
    return insert.value(0).toInt();
}

}  // namespace rezori
