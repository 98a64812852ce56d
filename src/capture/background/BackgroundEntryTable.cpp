/*
 * Keeps the tmpCap rows through single statements, except for addOrUpdate. addOrUpdate walks
 * suffixed numbers inside one transaction until it finds its own row or a free number. When
 * another station inserts the same number first, the DuplicateKey error that follows triggers a
 * fresh attempt, up to kAttempts.
 */
#include "capture/background/BackgroundEntryTable.h"

#include "core/Error.h"
#include "core/database/Connection.h"
#include "core/database/Statement.h"
#include "core/database/Transaction.h"
#include "core/log/DailyLog.h"

namespace rezori {

namespace {

// The total number of attempts addOrUpdate makes, the first one included.
constexpr int kAttempts = 3;

BackgroundEntry readEntry(const Statement& row)
{
    BackgroundEntry entry;
    entry.number = row.value(QStringLiteral("tmpAccnu")).toString();
    entry.name = row.value(QStringLiteral("tname")).toString();
    entry.imageCount = row.value(QStringLiteral("imgCont")).toInt();
    entry.subPath = row.value(QStringLiteral("tmppath")).toString();
    entry.room = row.value(QStringLiteral("WorkRoom")).toString();
    entry.used = row.value(QStringLiteral("used")).toBool();
    entry.date = readDateTime(row.value(QStringLiteral("tdate")));
    return entry;
}

// Gives "" for 1 and below, so the first try uses the number as it stands; 2 gives "-2", 3 gives
// "-3".
QString suffix(int n)
{
    return n < 2 ? QString() : QStringLiteral("-%1").arg(n);
}

}  // namespace

BackgroundEntry BackgroundEntryTable::addOrUpdate(const BackgroundEntry& entry, const QDateTime& now) const
{
    // Only a DuplicateKey error is retried. After the third failure, or on any other error, the
    // exception reaches the caller.
    for (int attempt = 1;; ++attempt) {
        try {
            return storeOnce(entry, now);
        } catch (const Error& e) {
            if (e.code() != ErrorCode::DuplicateKey || attempt == kAttempts)
                throw;
        }
    }
}

BackgroundEntry BackgroundEntryTable::storeOnce(const BackgroundEntry& entry, const QDateTime& now) const
{
    Transaction transaction(connection_);
    // Only the holder of the unsuffixed number is kept, and only for the log line.
    QString otherRoom;  // of the entry that holds the number asked for
    for (int n = 1; n <= kMaxSuffix; ++n) {
        // Each pass starts again from the caller's entry, so the third number is "X-3", not
        // "X-2-3", and the folder takes the same suffix.
        BackgroundEntry stored = entry;
        stored.number += suffix(n);
        stored.subPath += suffix(n);
        const std::optional<BackgroundEntry> existing = find(stored.number);
        if (!existing) {
            Statement(connection_,
                QStringLiteral("insert into tmpCap (tmpAccnu, tname, tmppath, imgCont, WorkRoom, used, tdate)"
                               " values (:number, :name, :path, :count, :room, :used, :date)"))
                .bind(QStringLiteral(":number"), stored.number)
                .bind(QStringLiteral(":name"), stored.name)
                .bind(QStringLiteral(":path"), stored.subPath)
                .bind(QStringLiteral(":count"), stored.imageCount)
                .bind(QStringLiteral(":room"), stored.room)
                .bind(QStringLiteral(":used"), stored.used)
                .bindDateTime(QStringLiteral(":date"), now)
                .exec();
            transaction.commit();
            // Logs only when a suffix was needed, naming the asked-for number, the room that holds
            // it and the number used instead.
            if (n > 1)
                WriteLog(QStringLiteral("后台采集"),
                    QStringLiteral("临时号 %1 已被 %2 的后台病人使用，新建为 %3").arg(entry.number, otherRoom, stored.number));
            stored.date = now;
            return stored;
        }
        // A row counts as the same entry only when both the room and the name match. In that case
        // only the path, count and state are rewritten; the number, name, room and tdate stay as
        // they were.
        if (existing->room == stored.room && existing->name == stored.name) {
            Statement(connection_,
                QStringLiteral("update tmpCap set tmppath = :path, imgCont = :count, used = :used where tmpAccnu = :number"))
                .bind(QStringLiteral(":path"), stored.subPath)
                .bind(QStringLiteral(":count"), stored.imageCount)
                .bind(QStringLiteral(":used"), stored.used)
                .bind(QStringLiteral(":number"), stored.number)
                .exec();
            transaction.commit();
            // The returned date is the one stored when the row was first added, not `now`.
            stored.date = existing->date;
            return stored;
        }
        // A row of another entry falls through to the next suffix.
        if (n == 1)
            otherRoom = existing->room;
    }
    // Reached when all 99 numbers, from the bare one to "-99", belong to other entries.
    throw Error(ErrorCode::Database, QStringLiteral("临时号 %1 的后缀已用完").arg(entry.number));
}

std::optional<BackgroundEntry> BackgroundEntryTable::find(const QString& number) const
{
    // Only the first row read is returned, and with no match the result is nullopt.
    Statement query(connection_, QStringLiteral("select * from tmpCap where tmpAccnu = :number"));
    query.bind(QStringLiteral(":number"), number).exec();
    if (!query.next())
        return std::nullopt;
    return readEntry(query);
}

QList<BackgroundEntry> BackgroundEntryTable::list(const BackgroundListFilter& filter) const
{
    // The days span from the start of `from` to 23:59:59 of `to`. The state clause is added only
    // when one state is chosen, and it is bound below under the same test.
    QString sql = QStringLiteral("select * from tmpCap where tdate >= :from and tdate <= :to");
    if (filter.used != UsedFilter::All)
        sql += QStringLiteral(" and used = :used");
    sql += QStringLiteral(" and WorkRoom = :room order by tmpAccnu desc");
    Statement query(connection_, sql);
    query.bindDateTime(QStringLiteral(":from"), filter.from.startOfDay())
        .bindDateTime(QStringLiteral(":to"), QDateTime(filter.to, QTime(23, 59, 59)))
        .bind(QStringLiteral(":room"), filter.room);
    if (filter.used != UsedFilter::All)
        query.bind(QStringLiteral(":used"), filter.used == UsedFilter::InUse);
    query.exec();
    QList<BackgroundEntry> entries;
    while (query.next())
        entries << readEntry(query);
    return entries;
}

void BackgroundEntryTable::setImageCount(const QString& number, int count) const
{
    Statement(connection_, QStringLiteral("update tmpCap set imgCont = :count where tmpAccnu = :number"))
        .bind(QStringLiteral(":count"), count)
        .bind(QStringLiteral(":number"), number)
        .exec();
}

void BackgroundEntryTable::rename(const QString& number, const QString& name) const
{
    Statement(connection_, QStringLiteral("update tmpCap set tname = :name where tmpAccnu = :number"))
        .bind(QStringLiteral(":name"), name)
        .bind(QStringLiteral(":number"), number)
        .exec();
}

void BackgroundEntryTable::setUsed(const QString& number, bool used) const
{
    Statement(connection_, QStringLiteral("update tmpCap set used = :used where tmpAccnu = :number"))
        .bind(QStringLiteral(":used"), used)
        .bind(QStringLiteral(":number"), number)
        .exec();
}

void BackgroundEntryTable::remove(const QString& number) const
{
    Statement(connection_, QStringLiteral("delete from tmpCap where tmpAccnu = :number"))
        .bind(QStringLiteral(":number"), number)
        .exec();
}

}  // namespace rezori
