#include "record/PatientTable.h"

#include "core/Error.h"
#include "core/database/Connection.h"
#include "core/database/Statement.h"

namespace rezori {

namespace {

const QString kId = QStringLiteral(":id");

std::optional<QSqlRecord> firstRow(Statement& query)
{
    query.exec();
    if (!query.next())
        return std::nullopt;
    return query.query().record();
}

}  // namespace

int PatientTable::insert(const NewExaminationRow& row) const
{
    const QStringList columns{QStringLiteral("csid"), QStringLiteral("name"), QStringLiteral("WorkRoomName"),
        QStringLiteral("imagepath"), QStringLiteral("baogaoriqi"), QStringLiteral("jianchadoc"),
        QStringLiteral("baogaodoc"), QStringLiteral("shebeixinghao"), QStringLiteral("money"), QStringLiteral("lock"),
        QStringLiteral("DoubleCheck")};
    Statement insert(connection_, connection_.dialect().insertReturningKey(QStringLiteral("patient"), columns, QStringLiteral("id")));
    insert.bind(QStringLiteral(":csid"), row.csid)
        .bind(QStringLiteral(":name"), row.name)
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
    Statement query(connection_, QStringLiteral("select id from patient where csid = :csid and id <> :id"));
    query.bind(QStringLiteral(":csid"), csid).bind(kId, exceptId).exec();
    return query.next() ? std::optional<int>(query.value(0).toInt()) : std::nullopt;
}

bool PatientTable::hold(int id, const QString& user) const
{
    Statement claim(connection_, QStringLiteral("update patient set lock = :held, DOCuser = :user where id = :id "
                                                "and (lock is null or lock = :free or DOCuser = :holder)"));
    claim.bind(QStringLiteral(":held"), true)
        .bind(QStringLiteral(":user"), user)
        .bind(kId, id)
        .bind(QStringLiteral(":free"), false)
        .bind(QStringLiteral(":holder"), user)
        .exec();
    return claim.rowsAffected() == 1;
}

void PatientTable::release(int id, const QString& user) const
{
    Statement(connection_, QStringLiteral("update patient set lock = :released, DOCuser = :blank where id = :id "
                                          "and (lock is null or lock = :free or DOCuser = :user)"))
        .bind(QStringLiteral(":released"), false)
        .bind(QStringLiteral(":free"), false)
        .bind(QStringLiteral(":blank"), QStringLiteral(" "))
        .bind(kId, id)
        .bind(QStringLiteral(":user"), user)
        .exec();
}

void PatientTable::releaseAnyHold(int id) const
{
    Statement(connection_, QStringLiteral("update patient set lock = :free, DOCuser = :blank where id = :id"))
        .bind(QStringLiteral(":free"), false)
        .bind(QStringLiteral(":blank"), QStringLiteral(" "))
        .bind(kId, id)
        .exec();
}

void PatientTable::handOver(int id, const QString& newUser) const
{
    Statement(connection_, QStringLiteral("update patient set lock = :free, DOCuser = :user where id = :id"))
        .bind(QStringLiteral(":free"), false)
        .bind(QStringLiteral(":user"), newUser)
        .bind(kId, id)
        .exec();
}

std::optional<QString> PatientTable::heldByOther(int id, const QString& user) const
{
    Statement query(connection_, QStringLiteral("select lock, DOCuser from patient where id = :id"));
    query.bind(kId, id).exec();
    if (!query.next() || !query.value(0).toBool())
        return std::nullopt;
    const QString holder = query.value(1).toString().trimmed();
    if (holder.isEmpty() || holder == user)
        return std::nullopt;
    return holder;
}

void PatientTable::markLastEdit(int id, const QString& room, const QDateTime& when) const
{
    Statement(connection_, QStringLiteral("update patient set LastEditRoom = :room, LastEditDate = :when where id = :id"))
        .bind(QStringLiteral(":room"), room)
        .bindDateTime(QStringLiteral(":when"), when)
        .bind(kId, id)
        .exec();
}

int PatientTable::printedCount(int id) const
{
    Statement query(connection_, QStringLiteral("select PrintedCount from patient where id = :id"));
    query.bind(kId, id).exec();
    return query.next() ? query.value(0).toInt() : 0;
}

ReportRelease PatientTable::reportRelease(int id) const
{
    Statement query(connection_, QStringLiteral("select ReportState, baogaoriqi from patient where id = :id"));
    query.bind(kId, id).exec();
    if (!query.next())
        return {};
    return {query.value(0).toBool(), readDateTime(query.value(1))};
}

void PatientTable::storeName(int id, const QString& name) const
{
    Statement(connection_, QStringLiteral("update patient set name = :name where id = :id"))
        .bind(QStringLiteral(":name"), name)
        .bind(kId, id)
        .exec();
}

void PatientTable::storeImagePath(int id, const QString& imagePath) const
{
    Statement(connection_, QStringLiteral("update patient set imagepath = :imagepath where id = :id"))
        .bind(QStringLiteral(":imagepath"), imagePath)
        .bind(kId, id)
        .exec();
}

void PatientTable::storeSavedBy(int id, const QString& userNumber) const
{
    Statement(connection_, QStringLiteral("update patient set DocGH = :number where id = :id"))
        .bind(QStringLiteral(":number"), userNumber)
        .bind(kId, id)
        .exec();
}

}  // namespace rezori
