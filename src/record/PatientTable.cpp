/*
 * Runs every SQL statement on the patient table through Statement on the shared Connection, with
 * values passed as named placeholders. Holding is done by conditional statements rather than
 * read-then-write. hold, release, write, storeName and deleteUnlocked append the same free-or-ours
 * condition, and the data-changing ones judge success by exactly one affected row, so another
 * station cannot act between a check and the change. Room capture and write marks are cleared, set
 * and read over the room's rows whose LastEditRoom and LastEditDate fall in a day range. Deleting
 * an empty examination repeats every emptiness condition inside the delete itself, so a row filled
 * after it was listed survives.
 */
#include "record/PatientTable.h"

#include "core/Error.h"
#include "core/database/Connection.h"
#include "core/database/Statement.h"

namespace rezori {

namespace {

// Placeholder names shared by many statements. Releasing writes kBlank, a single space, into
// DOCuser.
const QString kId = QStringLiteral(":id");
const QString kFree = QStringLiteral(":free");
const QString kBlank = QStringLiteral(" ");

// The row is free or held by this holder. Binds :free, :holder, :holderRoom.
const QString kFreeOrOurs = QStringLiteral(
    " (lock is null or lock = :free or (DOCuser = :holder and LastEditRoom = :holderRoom)) ");

// Gives values to the three placeholders of kFreeOrOurs. Every statement that appends that
// condition must pass through here.
Statement& bindHolder(Statement& statement, const Holder& holder)
{
    // :free is false, so a lock of false counts as free, just like a null lock.
    return statement.bind(kFree, false)
        .bind(QStringLiteral(":holder"), holder.user)
        .bind(QStringLiteral(":holderRoom"), holder.room);
}

// Who else holds a row with these lock values.
std::optional<QString> otherHolder(const QVariant& lock, const QVariant& user, const QVariant& room, const Holder& holder)
{
    // A null lock also converts to false here, so a row never locked has no other holder.
    if (!lock.toBool())
        return std::nullopt;
    // The user name is trimmed and the room is not, so a room stored with padding differs from the
    // holder's room.
    const QString name = user.toString().trimmed();
    const QString holdingRoom = room.toString();
    if (name == holder.user && holdingRoom == holder.room)
        return std::nullopt;
    // For lock true, DOCuser "li " and room "B", holder {li, A} gives "li (B)" while holder {wang,
    // A} gives "li".
    return name == holder.user ? QStringLiteral("%1 (%2)").arg(name, holdingRoom) : name;
}

// Executes the query and returns only the first row's record; later rows are ignored and no row
// gives nullopt.
std::optional<QSqlRecord> firstRow(Statement& query)
{
    query.exec();
    if (!query.next())
        return std::nullopt;
    return query.query().record();
}

// Capture maps to capReportstatus; every other mark maps to WeriteReportStatus.
QString markColumn(RoomMark mark)
{
    return mark == RoomMark::Capture ? QStringLiteral("capReportstatus") : QStringLiteral("WeriteReportStatus");
}

// Field 0 picks ExFieldBit0; any other value, negative ones included, picks ExFieldBit1.
QString exFieldColumn(int field)
{
    return field == 0 ? QStringLiteral("ExFieldBit0") : QStringLiteral("ExFieldBit1");
}

// The room's recent examinations, as the mark statements name them.
const QString kRoomRows = QStringLiteral(" LastEditRoom = :room and LastEditDate >= :from and LastEditDate <= :to ");

// Fills the placeholders of kRoomRows. Both ends of the day range are inclusive.
Statement& bindRoom(Statement& statement, const QString& room, const DayRange& days)
{
    return statement.bind(QStringLiteral(":room"), room)
        .bindDateTime(QStringLiteral(":from"), days.from)
        .bindDateTime(QStringLiteral(":to"), days.to);
}

// A long text column compared as text (SQL Server cannot compare ntext).
QString asText(const Connection& connection, const char* column)
{
    // On SQL Server the column is wrapped in a cast to nvarchar(max) so ltrim, rtrim and
    // comparison with '' apply to it; other engines use the bare column name.
    const QString name = QString::fromLatin1(column);
    return connection.engine() == DatabaseEngine::SqlServer ? QStringLiteral("cast(%1 as nvarchar(max))").arg(name) : name;
}

// Every condition of an empty examination. Binds :free, :unnamed.
QString emptyConditions(const Connection& connection)
{
    // The name must be null, blank, or contain 未命名 anywhere, since the like pattern is wrapped in
    // %. The row must also never have been printed and its lock must be null or false.
    QString conditions = QStringLiteral(
        " (name is null or ltrim(rtrim(name)) = '' or name like :unnamed) "
        "and (PrintedCount is null or PrintedCount = 0) and (lock is null or lock = :free) ");
    // The findings and the conclusion must both be null or blank as well.
    for (const char* text : {"jinchasuojian", "jianchajielun"}) {
        const QString column = asText(connection, text);
        conditions += QStringLiteral("and (%1 is null or ltrim(rtrim(%1)) = '') ").arg(column);
    }
    return conditions;
}

Statement& bindEmpty(Statement& statement)
{
    // Fills the placeholders of emptyConditions. Any statement that appends those conditions needs
    // this call.
    return statement.bind(kFree, false).bind(QStringLiteral(":unnamed"), QStringLiteral("%未命名%"));
}

void bindValue(Statement& statement, const QString& placeholder, const QVariant& value)
{
    // QDateTime values go through bindDateTime, like the other date binds in this file; every
    // other type is bound unchanged.
    if (value.metaType().id() == QMetaType::QDateTime)
        statement.bindDateTime(placeholder, value.toDateTime());
    else
        statement.bind(placeholder, value);
}

}  // namespace

QString TargetLock::message() const
{
    // Shows the room, then the last edit with seconds; a null lastEdit leaves the time part empty.
    return QStringLiteral("要打开的病人被锁定，锁信信息-诊室：") + room + QStringLiteral(" ,最后修改时间:")
        + lastEdit.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// The binds below must name exactly these columns, each prefixed with a colon, for the statement
// from insertReturningKey to receive every value.
int PatientTable::insert(const NewExaminationRow& row) const
{
    const QStringList columns {QStringLiteral("csid"), QStringLiteral("name"), QStringLiteral("sex"),
        QStringLiteral("age"), QStringLiteral("ageunit"), QStringLiteral("WorkRoomName"), QStringLiteral("imagepath"),
        QStringLiteral("baogaoriqi"), QStringLiteral("jianchadoc"), QStringLiteral("baogaodoc"),
        QStringLiteral("shebeixinghao"), QStringLiteral("money"), QStringLiteral("lock"),
        QStringLiteral("DoubleCheck")};
    // The dialect builds an insert that hands the new id back as a result row, read with next()
    // and value(0).
    Statement insert(connection_, connection_.dialect().insertReturningKey(QStringLiteral("patient"), columns, QStringLiteral("id")));
    insert.bind(QStringLiteral(":csid"), row.csid)
        .bind(QStringLiteral(":name"), row.name)
        .bind(QStringLiteral(":sex"), row.sex)
        .bind(QStringLiteral(":age"), row.age)
        .bind(QStringLiteral(":ageunit"), row.ageUnit)
        .bind(QStringLiteral(":WorkRoomName"), row.workRoomName)
        .bind(QStringLiteral(":imagepath"), row.imagePath)
        .bindDateTime(QStringLiteral(":baogaoriqi"), row.examinationDate)
        .bind(QStringLiteral(":jianchadoc"), row.examiningDoctor)
        .bind(QStringLiteral(":baogaodoc"), row.reportingDoctor)
        .bind(QStringLiteral(":shebeixinghao"), row.deviceModel)
        .bind(QStringLiteral(":money"), 0)
        .bind(QStringLiteral(":lock"), false)
        .bind(QStringLiteral(":DoubleCheck"), row.repeatExamination)
        .exec();
    // No result row means the id cannot be known, so this throws a Database error rather than
    // returning a guess.
    if (!insert.next())
        throw Error(ErrorCode::Database, QStringLiteral("新病例没有返回编号"));
    return insert.value(0).toInt();
}

std::optional<QSqlRecord> PatientTable::loadById(int id) const
{
    Statement query(connection_, QStringLiteral("select * from patient where id = :id"));
    query.bind(kId, id);
    return firstRow(query);
}

std::optional<QSqlRecord> PatientTable::loadByNumber(const QString& csid) const
{
    // Several rows may share a csid; ordering by id descending with selectFirst(1) picks the
    // newest one.
    Statement query(connection_, connection_.dialect().selectFirst(1, QStringLiteral("* from patient where csid = :csid order by id desc")));
    query.bind(QStringLiteral(":csid"), csid);
    return firstRow(query);
}

std::optional<QSqlRecord> PatientTable::loadNewest() const
{
    Statement query(connection_, connection_.dialect().selectFirst(1, QStringLiteral("* from patient order by id desc")));
    return firstRow(query);
}

std::optional<int> PatientTable::otherRowWithNumber(const QString& csid, int exceptId) const
{
    // Returns the first matching id. The row being edited is excluded so it does not match itself.
    Statement query(connection_, QStringLiteral("select id from patient where csid = :csid and id <> :id"));
    query.bind(QStringLiteral(":csid"), csid).bind(kId, exceptId).exec();
    return query.next() ? std::optional<int>(query.value(0).toInt()) : std::nullopt;
}

bool PatientTable::storesImagePath(const QString& subPath, const QString& serverRoot) const
{
    // The root is joined to the sub-path with no separator added: root "R/" and sub-path "a/b"
    // match the stored values "a/b" or "R/a/b".
    Statement query(connection_, QStringLiteral("select id from patient where imagepath in (:bare, :rooted)"));
    query.bind(QStringLiteral(":bare"), subPath).bind(QStringLiteral(":rooted"), serverRoot + subPath).exec();
    return query.next();
}

bool PatientTable::hold(int id, const Holder& holder) const
{
    // Stamps the holder and the current time and sets lock. A missing row, or one held by anyone
    // else, including the same user in another room, affects no row and gives false.
    Statement claim(connection_, QStringLiteral("update patient set lock = :held, DOCuser = :user, LastEditRoom = :room, "
                                                "LastEditDate = :when where id = :id and")
                                     + kFreeOrOurs);
    claim.bind(QStringLiteral(":held"), true)
        .bind(QStringLiteral(":user"), holder.user)
        .bind(QStringLiteral(":room"), holder.room)
        .bindDateTime(QStringLiteral(":when"), QDateTime::currentDateTime())
        .bind(kId, id);
    bindHolder(claim, holder).exec();
    return claim.rowsAffected() == 1;
}

void PatientTable::release(int id, const Holder& holder) const
{
    // Nothing reports the outcome. A row held by another station is left as it is.
    Statement release(connection_, QStringLiteral("update patient set lock = :released, DOCuser = :blank where id = :id and") + kFreeOrOurs);
    release.bind(QStringLiteral(":released"), false).bind(QStringLiteral(":blank"), kBlank).bind(kId, id);
    bindHolder(release, holder).exec();
}

void PatientTable::releaseAnyHold(int id) const
{
    // Has no holder condition, so it clears whatever lock the row carries.
    Statement(connection_, QStringLiteral("update patient set lock = :free, DOCuser = :blank where id = :id"))
        .bind(kFree, false)
        .bind(QStringLiteral(":blank"), kBlank)
        .bind(kId, id)
        .exec();
}

void PatientTable::handOver(int id, const QString& newUser) const
{
    // Clears lock and writes newUser into DOCuser without any holder condition.
    Statement(connection_, QStringLiteral("update patient set lock = :free, DOCuser = :user where id = :id"))
        .bind(kFree, false)
        .bind(QStringLiteral(":user"), newUser)
        .bind(kId, id)
        .exec();
}

std::optional<QString> PatientTable::heldByOther(int id, const Holder& holder) const
{
    // A missing row gives nullopt, just as a free or own row does.
    Statement query(connection_, QStringLiteral("select lock, DOCuser, LastEditRoom from patient where id = :id"));
    query.bind(kId, id).exec();
    if (!query.next())
        return std::nullopt;
    return otherHolder(query.value(0), query.value(1), query.value(2), holder);
}

std::optional<SaveCheck> PatientTable::saveCheck(int id, const Holder& holder) const
{
    // One read gathers the report state, the examination date, the scan flag, the doctor and the
    // three lock columns for the save's checks.
    Statement query(connection_, QStringLiteral("select ReportState, baogaoriqi, SQDScaned, jianchadoc, lock, DOCuser, "
                                                "LastEditRoom from patient where id = :id"));
    query.bind(kId, id).exec();
    if (!query.next())
        return std::nullopt;
    SaveCheck check;
    // ReportState converts to bool; baogaoriqi is read through readDateTime.
    check.release = {query.value(0).toBool(), readDateTime(query.value(1))};
    check.requestFormScanned = query.value(2).toBool();
    check.examiningDoctor = query.value(3).toString().trimmed();
    check.otherHolder = otherHolder(query.value(4), query.value(5), query.value(6), holder);
    return check;
}

bool PatientTable::write(int id, const Holder& holder, const SaveColumns& columns) const
{
    // Placeholders are numbered by position, while the column names go into the SQL text as given.
    // Columns {("name", x), ("baogaoriqi", t)} give "name = :v0, baogaoriqi = :v1".
    QStringList assignments;
    for (int i = 0; i < columns.size(); ++i)
        assignments << columns[i].first + QStringLiteral(" = :v") + QString::number(i);
    Statement update(connection_, QStringLiteral("update patient set ") + assignments.join(QStringLiteral(", "))
                                      + QStringLiteral(" where id = :id and") + kFreeOrOurs);
    for (int i = 0; i < columns.size(); ++i)
        bindValue(update, QStringLiteral(":v") + QString::number(i), columns[i].second);
    update.bind(kId, id);
    bindHolder(update, holder).exec();
    // Exactly one affected row means the row existed and was free or this holder's when the update
    // ran.
    return update.rowsAffected() == 1;
}

bool PatientTable::storeName(int id, const Holder& holder, const QString& name) const
{
    // Uses the same condition as write, so a name is never stored into a row held by another
    // station.
    Statement update(connection_, QStringLiteral("update patient set name = :name where id = :id and") + kFreeOrOurs);
    update.bind(QStringLiteral(":name"), name).bind(kId, id);
    bindHolder(update, holder).exec();
    return update.rowsAffected() == 1;
}

void PatientTable::markLastEdit(int id, const QString& room, const QDateTime& when) const
{
    // Unconditional, unlike hold, which stamps the same two columns only when the row can be held.
    Statement(connection_, QStringLiteral("update patient set LastEditRoom = :room, LastEditDate = :when where id = :id"))
        .bind(QStringLiteral(":room"), room)
        .bindDateTime(QStringLiteral(":when"), when)
        .bind(kId, id)
        .exec();
}

void PatientTable::storeRequestFormScanned(int id, bool scanned) const
{
    Statement(connection_, QStringLiteral("update patient set SQDScaned = :scanned where id = :id"))
        .bind(QStringLiteral(":scanned"), scanned)
        .bind(kId, id)
        .exec();
}

QList<QSqlRecord> PatientTable::todayList(
    const QString& selectPart, const QString& room, const DayRange& days, bool unprintedOnly) const
{
    // selectPart is placed in front verbatim and the where clause starts here, so selectPart must
    // not carry its own where.
    QString text = selectPart + QStringLiteral(" where LastEditRoom = :room");
    // "Unprinted" here means DoubleCheck is true; insert fills that same column from
    // repeatExamination.
    if (unprintedOnly)
        text += QStringLiteral(" and DoubleCheck = :unprinted");
    text += QStringLiteral(" and LastEditDate >= :from and LastEditDate <= :to order by id desc");
    Statement query(connection_, text);
    query.bind(QStringLiteral(":room"), room)
        .bindDateTime(QStringLiteral(":from"), days.from)
        .bindDateTime(QStringLiteral(":to"), days.to);
    if (unprintedOnly)
        query.bind(QStringLiteral(":unprinted"), true);
    query.exec();
    QList<QSqlRecord> rows;
    while (query.next())
        rows << query.query().record();
    return rows;
}

QList<QSqlRecord> PatientTable::quickList(const QuickListCriteria& criteria) const
{
    // The range runs from the start of the from day to 23:59:59 of the to day, compared against
    // baogaoriqi.
    QString text = QStringLiteral("select * from patient where baogaoriqi >= :from and baogaoriqi <= :to");
    const std::pair<const char*, const QString*> given[]
        = {{"name", &criteria.name}, {"age", &criteria.age}, {"sex", &criteria.sex}, {"WorkRoomName", &criteria.room}};
    // Only non-blank criteria become conditions, each with a placeholder named after its column.
    // The bind loop below tests the same thing, so the two loops always agree.
    for (const auto& [column, value] : given) {
        if (!value->trimmed().isEmpty())
            text += QStringLiteral(" and %1 = :%1").arg(QString::fromLatin1(column));
    }
    text += QStringLiteral(" order by csid desc");
    Statement query(connection_, text);
    query.bindDateTime(QStringLiteral(":from"), criteria.from.startOfDay())
        .bindDateTime(QStringLiteral(":to"), QDateTime(criteria.to, QTime(23, 59, 59)));
    for (const auto& [column, value] : given) {
        // Values are bound trimmed: a name of " li " adds "and name = :name" bound to "li". A
        // blank room leaves every room in the list.
        if (!value->trimmed().isEmpty())
            query.bind(QLatin1Char(':') + QString::fromLatin1(column), value->trimmed());
    }
    query.exec();
    QList<QSqlRecord> rows;
    while (query.next())
        rows << query.query().record();
    return rows;
}

int PatientTable::printedCount(int id) const
{
    Statement query(connection_, QStringLiteral("select PrintedCount from patient where id = :id"));
    query.bind(kId, id).exec();
    // A missing row and a null count both give 0.
    return query.next() ? query.value(0).toInt() : 0;
}

void PatientTable::countPrint(int id) const
{
    // coalesce makes a null count become 1 on the first print instead of staying null.
    Statement update(connection_, QStringLiteral("update patient set PrintedCount = coalesce(PrintedCount, 0) + 1 where id = :id"));
    update.bind(kId, id).exec();
    if (update.rowsAffected() != 1)
        throw Error(ErrorCode::Database, QStringLiteral("打印次数没有记录: 病例 %1 不存在").arg(id));
}

void PatientTable::markReportFinished(int id) const
{
    // Sets ReportState, clears five status flags bound as false, and zeroes both room marks in one
    // statement.
    Statement update(connection_,
        QStringLiteral("update patient set ReportState = :done, State = :cleared0, UPtoRis = :cleared1, "
                       "ImgUpLoadToCSServer = :cleared2, DoubleCheck = :cleared3, UptoZJK = :cleared4, "
                       "WeriteReportStatus = 0, capReportstatus = 0 where id = :id"));
    update.bind(QStringLiteral(":done"), true).bind(kId, id);
    for (int i = 0; i < 5; ++i)
        update.bind(QStringLiteral(":cleared%1").arg(i), false);
    update.exec();
}

void PatientTable::storeMarker(int id, const QString& marker) const
{
    Statement(connection_, QStringLiteral("update patient set yinyangxing = :marker where id = :id"))
        .bind(QStringLiteral(":marker"), marker)
        .bind(kId, id)
        .exec();
}

void PatientTable::storeExField(int id, int field, bool value) const
{
    Statement(connection_, QStringLiteral("update patient set %1 = :value where id = :id").arg(exFieldColumn(field)))
        .bind(QStringLiteral(":value"), value)
        .bind(kId, id)
        .exec();
}

std::optional<bool> PatientTable::readExField(int id, int field) const
{
    Statement query(connection_, QStringLiteral("select %1 from patient where id = :id").arg(exFieldColumn(field)));
    query.bind(kId, id).exec();
    // Null and missing both give nullopt, keeping an unset field apart from false.
    if (!query.next() || query.value(0).isNull())
        return std::nullopt;
    return query.value(0).toBool();
}

void PatientTable::clearMarks(RoomMark mark, const QString& room, const DayRange& days, int exceptId) const
{
    // Clears the mark on every row of the room within the days except exceptId, so after
    // setMark(mark, exceptId) that row is the only marked one in that range.
    Statement clear(connection_, QStringLiteral("update patient set ") + markColumn(mark) + QStringLiteral(" = 0 where")
                                     + kRoomRows + QStringLiteral("and id <> :id"));
    bindRoom(clear, room, days).bind(kId, exceptId).exec();
}

void PatientTable::setMark(RoomMark mark, int id) const
{
    Statement(connection_, QStringLiteral("update patient set ") + markColumn(mark) + QStringLiteral(" = 1 where id = :id"))
        .bind(kId, id)
        .exec();
}

std::optional<RoomTarget> PatientTable::markedRow(RoomMark mark, const QString& room, const DayRange& days) const
{
    // Of several marked rows, the one with the newest LastEditDate is returned.
    Statement query(connection_, connection_.dialect().selectFirst(1,
        QStringLiteral("id, csid, name, imagepath from patient where") + kRoomRows + QStringLiteral("and ")
            + markColumn(mark) + QStringLiteral(" = 1 order by LastEditDate desc")));
    bindRoom(query, room, days).exec();
    if (!query.next())
        return std::nullopt;
    return RoomTarget{query.value(0).toInt(), query.value(1).toString(), query.value(2).toString(), query.value(3).toString()};
}

void PatientTable::clearRoomMarks(const QString& room) const
{
    // Has no date limit, so it clears both marks on rows of every age last edited in the room.
    Statement(connection_, QStringLiteral("update patient set capReportstatus = 0, WeriteReportStatus = 0 where LastEditRoom = :room"))
        .bind(QStringLiteral(":room"), room)
        .exec();
}

QList<EmptyCandidate> PatientTable::emptyCandidates(const QString& room, const DayRange& days) const
{
    // Candidates are chosen by WorkRoomName and baogaoriqi, while the mark statements use
    // LastEditRoom and LastEditDate.
    Statement candidates(connection_, QStringLiteral("select id, imagepath from patient where WorkRoomName = :room "
                                                     "and baogaoriqi >= :from and baogaoriqi <= :to and")
                                          + emptyConditions(connection_));
    candidates.bind(QStringLiteral(":room"), room)
        .bindDateTime(QStringLiteral(":from"), days.from)
        .bindDateTime(QStringLiteral(":to"), days.to);
    bindEmpty(candidates).exec();
    QList<EmptyCandidate> empty;
    while (candidates.next())
        empty.append({candidates.value(0).toInt(), candidates.value(1).toString()});
    return empty;
}

bool PatientTable::deleteIfEmpty(int id) const
{
    // Checks every emptiness condition again. A row named, filled, printed or held after it was
    // listed stays, and the call gives false.
    Statement remove(connection_, QStringLiteral("delete from patient where id = :id and") + emptyConditions(connection_));
    remove.bind(kId, id);
    bindEmpty(remove).exec();
    return remove.rowsAffected() == 1;
}

std::optional<TargetLock> PatientTable::targetLock(const QString& csid) const
{
    // Reads both marks and the last edit for this csid.
    Statement query(connection_, QStringLiteral("select capReportstatus, WeriteReportStatus, LastEditRoom, LastEditDate "
                                                "from patient where csid = :csid"));
    query.bind(QStringLiteral(":csid"), csid).exec();
    // Only the first row with this csid is read. Null marks convert to 0, so only a positive sum
    // counts as locked.
    if (!query.next() || query.value(0).toInt() + query.value(1).toInt() <= 0)
        return std::nullopt;
    return TargetLock {query.value(2).toString().trimmed(), readDateTime(query.value(3))};
}

bool PatientTable::deleteUnlocked(int id, const Holder& holder) const
{
    // coalesce makes null marks count as 0. The holder condition then lets only a free row, or one
    // this holder holds, be deleted.
    Statement remove(connection_, QStringLiteral("delete from patient where id = :id"
                                                 " and coalesce(capReportstatus, 0) + coalesce(WeriteReportStatus, 0) <= 0"
                                                 " and") + kFreeOrOurs);
    remove.bind(kId, id);
    bindHolder(remove, holder).exec();
    return remove.rowsAffected() == 1;
}

bool PatientTable::reopenReport(const QString& csid) const
{
    // Updates every row with this csid, so the result is true when at least one row changed.
    Statement update(connection_, QStringLiteral("update patient set ReportState = :open where csid = :csid"));
    update.bind(QStringLiteral(":open"), false).bind(QStringLiteral(":csid"), csid).exec();
    return update.rowsAffected() > 0;
}

}  // namespace rezori
