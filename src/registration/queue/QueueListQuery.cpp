/*
 * Builds, as SQL text plus a list of bindings, the query behind each queue list on
 * queue_duiLieingView. queueListQuery only assembles the text. loadQueueList runs it, or skips the
 * database when the query is marked empty. loadQueueEntry fetches one entry with the same columns.
 */
#include "registration/queue/QueueListQuery.h"

#include "core/database/Connection.h"
#include "core/database/Statement.h"

namespace rezori {

namespace {

// Shared column list: most columns get Chinese display aliases, while ids such as zdlid, dlid and
// roomid keep their names; hjstate appears both translated and raw.
const QString kColumns = QStringLiteral(
    "select zdlid, PaiDuiHao as 排队号, PatientName as 病人姓名, sex as 性别, age as 年龄, PatientFrom as 来源,"
    " (case hjstate when 0 then '等待呼叫' when 1 then '正在呼叫' when 2 then '呼叫完成' end) as 呼叫状态,"
    " beizhu as 备注, CheckPart as 检查部位, LastHjroom as 最后呼叫, roomName as 诊室, ageunit as 单位, yxid,"
    " statTime as 登记时间, yxjName as 优先级,"
    " (case IsPred when 1 then '是' when 0 then '否' end) as 是否预约, dlid, Doctor as 指定医生,"
    " PDStatite as 排队状态, FullHisNo as His号, DLName as 队列, moneyS, LinChuang_ZhengDuan as 临床诊断,"
    " linchuang_Doctor as 临床医生, DangAnHao as 档案号, ZhuYuanHao as 住院号, Bed_Hao as 床号, youxianji, roomid,"
    " LianXiFangShi as 联系方式, hjstate, items");

}  // namespace

QueueListQuery queueListQuery(QueueList list, const QueueListCriteria& c)
{
    QueueListQuery query;
    // Collects placeholder and value pairs for loadQueueList to bind later.
    auto bind = [&query](const QString& placeholder, const QVariant& value) {
        query.bindings.append({placeholder, value});
    };
    // The accepted list ignores the queue, room and appointment criteria: it shows only this
    // room's accepted entries, most recently accepted first.
    if (list == QueueList::Accepted) {
        query.sql = kColumns
            + QStringLiteral(", LastEditDate from queue_duiLieingView"
                             " where PDStatite = '受理' and lastroomId = :own order by LastEditDate desc");
        bind(QStringLiteral(":own"), c.ownRoom);
        return query;
    }
    QString sql = kColumns + QStringLiteral(" from queue_duiLieingView where PDStatite = '排队中'");
    if (!c.anyQueue) {
        sql += QStringLiteral(" and dlid = :dlid");
        bind(QStringLiteral(":dlid"), c.queueId);
    }
    if (c.ownRoomOnly) {
        sql += QStringLiteral(" and roomid = :room");
        bind(QStringLiteral(":room"), c.ownRoom);
    } else {
        // Without ownRoomOnly, entries assigned to the public room are listed alongside this
        // room's own.
        sql += QStringLiteral(" and (roomid = :public or roomid = :room)");
        bind(QStringLiteral(":public"), c.publicRoom);
        bind(QStringLiteral(":room"), c.ownRoom);
    }
    switch (list) {
    case QueueList::Normal:
        if (c.emergencyValue) {
            sql += QStringLiteral(" and youxianji <> :emergency");
            bind(QStringLiteral(":emergency"), *c.emergencyValue);
        }
        // A NULL IsPred counts as not an appointment.
        sql += QStringLiteral(" and coalesce(IsPred, 0) <> 1");
        break;
    case QueueList::Emergency:
        // Without an emergency value the list is empty. The SQL is still built, with 0 bound, but
        // loadQueueList never runs it.
        if (!c.emergencyValue)
            query.empty = true;
        sql += QStringLiteral(" and youxianji = :emergency and coalesce(IsPred, 0) <> 1");
        bind(QStringLiteral(":emergency"), c.emergencyValue.value_or(0));
        break;
    case QueueList::Appointment:
        sql += QStringLiteral(" and IsPred = 1");
        // Example: NotBeforeNow lists appointments at or after c.now, while All adds no time
        // condition and binds no :now.
        if (c.appointments == AppointmentFilter::NotBeforeNow)
            sql += QStringLiteral(" and statTime >= :now");
        else if (c.appointments == AppointmentFilter::NotAfterNow)
            sql += QStringLiteral(" and statTime <= :now");
        if (c.appointments != AppointmentFilter::All)
            bind(QStringLiteral(":now"), c.now);
        break;
    case QueueList::Accepted:
        break;
    }
    // Every waiting list also hides entries held by another room, and sorts by yxid, then by queue
    // number.
    sql += QStringLiteral(" and coalesce(lastroomId, -1) in (-1, :own) order by yxid, PaiDuiHao");
    bind(QStringLiteral(":own"), c.ownRoom);
    query.sql = sql;
    return query;
}

QList<QSqlRecord> loadQueueList(const Connection& connection, QueueList list, const QueueListCriteria& criteria)
{
    const QueueListQuery query = queueListQuery(list, criteria);
    QList<QSqlRecord> rows;
    if (query.empty)
        return rows;
    Statement statement(connection, query.sql);
    for (const auto& [placeholder, value] : query.bindings) {
        // QDateTime values, here only :now, are bound through bindDateTime.
        if (value.typeId() == QMetaType::QDateTime)
            statement.bindDateTime(placeholder, value.toDateTime());
        else
            statement.bind(placeholder, value);
    }
    statement.exec();
    while (statement.next())
        rows << statement.query().record();
    return rows;
}

std::optional<QSqlRecord> loadQueueEntry(const Connection& connection, int entryId)
{
    // No state or room filter applies here, so an accepted or claimed entry is found too.
    Statement statement(connection, kColumns + QStringLiteral(" from queue_duiLieingView where zdlid = :id"));
    statement.bind(QStringLiteral(":id"), entryId).exec();
    if (!statement.next())
        return std::nullopt;
    return statement.query().record();
}

}  // namespace rezori
