/*
 * Carries out the queue's four procedures in one of two ways, chosen by database engine. On SQL
 * Server each call runs the stored procedure of that name with bound parameters. On other engines
 * the same effect is written out as updates on Queue_ZiDuiLie and inserts into patient.
 * forConnection picks the implementation, and callers see only the QueueProcedures interface. Each
 * object keeps only a reference to the connection, so the connection must outlive it.
 * kEntryToPatient decides which entry columns are copied into the new examination row.
 */
#include "registration/queue/QueueProcedures.h"

#include "core/Error.h"
#include "core/database/Connection.h"
#include "core/database/Statement.h"

#include <QDateTime>
#include <QSqlRecord>
#include <utility>

namespace rezori {

namespace {

// Entry column → patient column of a new examination.
constexpr std::pair<const char*, const char*> kEntryToPatient[] = {
    {"patientname", "name"},
    {"sex", "sex"},
    {"age", "age"},
    {"ageunit", "ageunit"},
    {"PatientFrom", "patientsource"},
    {"LinChuang_Keshi", "songjianpart"},
    {"linchuang_Doctor", "shenqingdoc"},
    {"LinChuang_ZhengDuan", "linchuanzhenduan"},
    {"bed_Hao", "bednum"},
    {"ZhuYuanHao", "zhuyuannum"},
    {"menzhenhao", "menzhennum"},
    {"DanganHao", "tiJianNum"},
    {"checkPart", "jianchapart"},
    {"LianXiFangShi", "telnum"},
    {"address", "dizhi"},
    {"idcardNo", "idCard"},
    {"ybkh", "shebalhao"},
    {"FullHisNo", "PatientHISnum"},
    {"itemCodes", "HisItemId"},
    {"patientGuid", "Ris_PatientId"},
    {"studyGuid", "hbsqdguid"},
};

// Shared by OwnProcedures so that an unknown priority name throws before any update runs.
[[noreturn]] void unknownPriority()
{
    throw Error(ErrorCode::InvalidArgument, QStringLiteral("优先级名不存在"));
}

// Each method runs one exec statement. Its placeholders are bound, so names and text reach the
// procedure as values and are not spliced into the SQL.
class CalledProcedures : public QueueProcedures {
public:
    explicit CalledProcedures(const Connection& connection) : connection_(connection) { }

    void sp_Queue_Change_PaiDuiStatus(const QString& state, int entryId) const override
    {
        Statement(connection_, QStringLiteral(" exec sp_Queue_Change_PaiDuiStatus :st,:zdid"))
            .bind(QStringLiteral(":st"), state)
            .bind(QStringLiteral(":zdid"), entryId)
            .exec();
    }

    void sp_RePaiDui(int entryId) const override
    {
        Statement(connection_, QStringLiteral("exec sp_RePaiDui :id")).bind(QStringLiteral(":id"), entryId).exec();
    }

    void sp_queue_ChangYouXianJI(const QString& name, int entryId) const override
    {
        Statement(connection_, QStringLiteral(" exec sp_queue_ChangYouXianJI :Yxstr,:tdlid"))
            .bind(QStringLiteral(":Yxstr"), name)
            .bind(QStringLiteral(":tdlid"), entryId)
            .exec();
    }

    void sp_HjTo_Patient(const ExaminationFromEntry& e) const override
    {
        // Parameters are passed by name (@uZdlid=...), so their order here does not have to follow
        // the procedure's declaration. The entry id is bound as text.
        Statement(connection_,
            QStringLiteral("exec sp_HjTo_Patient @uZdlid=:uZdlid, @uaccnu=:uaccnu, @doctor=:doctor,"
                           " @baogaodoc=:baogaodoc, @capReportstatus=:capReportstatus,"
                           " @WeriteReportStatus=:WeriteReportStatus, @WorkRoomName=:WorkRoomName,"
                           " @rep_format=:rep_format, @imagepath=:imagepath"))
            .bind(QStringLiteral(":uZdlid"), QString::number(e.entryId))
            .bind(QStringLiteral(":uaccnu"), e.accessionNumber)
            .bind(QStringLiteral(":doctor"), e.doctor)
            .bind(QStringLiteral(":baogaodoc"), e.reportDoctor)
            .bind(QStringLiteral(":capReportstatus"), e.captureStatus)
            .bind(QStringLiteral(":WeriteReportStatus"), e.reportStatus)
            .bind(QStringLiteral(":WorkRoomName"), e.workRoomName)
            .bind(QStringLiteral(":rep_format"), e.reportFormat)
            .bind(QStringLiteral(":imagepath"), e.imagePath)
            .exec();
    }

private:
    const Connection& connection_;
};

class OwnProcedures : public QueueProcedures {
public:
    explicit OwnProcedures(const Connection& connection) : connection_(connection) { }

    void sp_Queue_Change_PaiDuiStatus(const QString& state, int entryId) const override
    {
        Statement(connection_,
            QStringLiteral("update Queue_ZiDuiLie set PDStatite = :st, LastEditDate = :now where ZDLID = :id"))
            .bind(QStringLiteral(":st"), state)
            .bindDateTime(QStringLiteral(":now"), QDateTime::currentDateTime())
            .bind(QStringLiteral(":id"), entryId)
            .exec();
    }

    void sp_RePaiDui(int entryId) const override
    {
        // Setting hjstate to 0 and lastRoomId to -1 makes the entry waiting, uncalled and without
        // a handling room. Its other columns are left untouched.
        Statement(connection_,
            QStringLiteral("update Queue_ZiDuiLie set PDStatite = '排队中', hjstate = 0, lastRoomId = -1,"
                           " LastEditDate = :now where ZDLID = :id"))
            .bindDateTime(QStringLiteral(":now"), QDateTime::currentDateTime())
            .bind(QStringLiteral(":id"), entryId)
            .exec();
    }

    void sp_queue_ChangYouXianJI(const QString& name, int entryId) const override
    {
        Statement priority(
            connection_, QStringLiteral("select YXID from Queue_YouXianJi where yxjName = :name order by YXID"));
        // The name first goes through priorityLookupName, so "2-急诊" looks up "急诊". Among rows of
        // that name, the lowest YXID is used.
        priority.bind(QStringLiteral(":name"), priorityLookupName(name)).exec();
        // The lookup runs before the update, so an unknown name leaves the entry unchanged.
        if (!priority.next())
            unknownPriority();
        Statement(connection_, QStringLiteral("update Queue_ZiDuiLie set yxid = :yxid where ZDLID = :id"))
            .bind(QStringLiteral(":yxid"), priority.value(0).toInt())
            .bind(QStringLiteral(":id"), entryId)
            .exec();
    }

    void sp_HjTo_Patient(const ExaminationFromEntry& e) const override
    {
        // The entry row is read whole because its columns are copied by name through
        // kEntryToPatient.
        Statement entry(connection_, QStringLiteral("select * from Queue_ZiDuiLie where ZDLID = :id"));
        entry.bind(QStringLiteral(":id"), e.entryId).exec();
        if (!entry.next())
            throw Error(ErrorCode::InvalidArgument, QStringLiteral("排队记录 %1 不存在").arg(e.entryId));
        const QSqlRecord row = entry.query().record();

        // These eleven columns are bound below in this exact order, and the mapped patient columns
        // follow them. This keeps each placeholder :vN lined up with the Nth column.
        QStringList columns {QStringLiteral("csid"), QStringLiteral("jianchadoc"), QStringLiteral("baogaodoc"),
            QStringLiteral("capReportstatus"), QStringLiteral("WeriteReportStatus"), QStringLiteral("WorkRoomName"),
            QStringLiteral("rep_format"), QStringLiteral("imagepath"), QStringLiteral("baogaoriqi"),
            QStringLiteral("money"), QStringLiteral("lock")};
        for (const auto& [from, to] : kEntryToPatient)
            columns << QString::fromLatin1(to);
        QStringList placeholders;
        for (qsizetype i = 0; i < columns.size(); ++i)
            placeholders << QStringLiteral(":v%1").arg(i);
        Statement insert(connection_,
            QStringLiteral("insert into patient (%1) values (%2)").arg(columns.join(u','), placeholders.join(u',')));
        int index = 0;
        // next binds the value to the placeholder at the running index. The calls below must
        // follow the column order, or values land in the wrong columns.
        auto next = [&](const QVariant& value) { insert.bind(placeholders[index++], value); };
        next(e.accessionNumber);
        next(e.doctor);
        next(e.reportDoctor);
        next(e.captureStatus);
        next(e.reportStatus);
        next(e.workRoomName);
        next(e.reportFormat);
        next(e.imagePath);
        // baogaoriqi, the ninth column, needs bindDateTime, so here the index is advanced by hand
        // instead of through next.
        insert.bindDateTime(placeholders[index++], QDateTime::currentDateTime());
        // money starts at 0 and lock at false.
        next(0);
        next(false);
        for (const auto& [from, to] : kEntryToPatient)
            next(row.value(QString::fromLatin1(from)).toString());
        insert.exec();
    }

private:
    const Connection& connection_;
};

}  // namespace

QString priorityLookupName(const QString& name)
{
    // Only the first dash splits the name: "A-B-C" gives "B-C", and a name without a dash is
    // returned whole.
    const qsizetype dash = name.indexOf(u'-');
    return dash < 0 ? name : name.mid(dash + 1);
}

std::unique_ptr<QueueProcedures> QueueProcedures::forConnection(const Connection& connection)
{
    // Any engine other than SQL Server gets OwnProcedures.
    if (connection.engine() == DatabaseEngine::SqlServer)
        return std::make_unique<CalledProcedures>(connection);
    return std::make_unique<OwnProcedures>(connection);
}

}  // namespace rezori
