/*
 * Holds the room's settings and its four queue lists, read through the main connection. The
 * constructor resolves the station's room and the public room and restores the options from the
 * system parameters. criteria() bundles everything into the description that reload passes to
 * loadQueueList. Each entry-changing command calls refresh afterwards so the lists show its
 * result.
 */
#include "workflow/queue/QueueWorkList.h"

#include "registration/queue/QueueEntryTable.h"
#include "registration/queue/QueueKeys.h"
#include "registration/queue/QueuePriorityTable.h"
#include "registration/queue/QueueProcedures.h"
#include "registration/queue/QueueTable.h"

#include "core/config/SystemParams.h"
#include "core/database/Connection.h"
#include "core/database/NamedParameters.h"

#include <QDateTime>

namespace rezori {

QueueWorkList::QueueWorkList(const Connection& main, TSystemParams& params, QString stationRoom)
    : main_(main), params_(params), stationRoom_(std::move(stationRoom))
{
    const QueueRoomTable rooms(main_);
    room_ = rooms.stationRoom(stationRoom_);
    publicRoom_ = rooms.publicRoomId();
    anyQueue_ = readBool(params_, keys::QueueAnyQueue);
    // The stored value is clamped to 0..2 before the cast, so 5 becomes 2 and -1 becomes 0.
    appointments_ = static_cast<AppointmentFilter>(qBound(0, readInteger(params_, keys::QueueAppointmentFilter), 2));
    // This runs last because chooseQueue falls back to room_.dlid, which must already be read.
    chooseQueue(readString(params_, keys::QueueLastChosen));
}

int QueueWorkList::partsColumnWidth() const
{
    bool number = false;
    const int width
        = NamedParameters(main_).ReadNamedParam(QStringLiteral("工作列表检查部位宽度")).trimmed().toInt(&number);
    // For example, "20" gives 20, while "", "abc", "0" or "-3" give 16.
    return number && width > 0 ? width : 16;
}

QStringList QueueWorkList::queueChoices() const
{
    QStringList choices = QueueTable(main_).names();
    choices << kAnyQueue;
    return choices;
}

void QueueWorkList::chooseQueue(const QString& name)
{
    chosenQueue_ = name.trimmed();
    const int id = QueueTable(main_).id(chosenQueue_);
    // An unknown name, including kAnyQueue, gives id < 0 and falls back to the room's default
    // queue.
    queueId_ = id >= 0 ? id : room_.dlid;
    // The trimmed name is written back even when it matched no queue. Unlike the other setters,
    // this one does not call Save.
    writeString(params_, keys::QueueLastChosen, chosenQueue_);
}

void QueueWorkList::setAnyQueue(bool any)
{
    anyQueue_ = any;
    writeBool(params_, keys::QueueAnyQueue, any);
    params_.Save();
}

void QueueWorkList::setAppointmentFilter(AppointmentFilter filter)
{
    appointments_ = filter;
    writeInteger(params_, keys::QueueAppointmentFilter, static_cast<int>(filter));
    params_.Save();
}

QueueListCriteria QueueWorkList::criteria() const
{
    QueueListCriteria c;
    c.ownRoom = room_.roomid;
    c.publicRoom = publicRoom_;
    c.queueId = queueId_;
    c.anyQueue = anyQueue_;
    c.ownRoomOnly = ownRoomOnly_;
    c.appointments = appointments_;
    // now and the emergency value are taken on each call, so every reload filters against the
    // current time and table.
    c.now = QDateTime::currentDateTime();
    c.emergencyValue = QueuePriorityTable(main_).value(kEmergencyPriority);
    return c;
}

void QueueWorkList::reload(QueueList list)
{
    QList<QSqlRecord>& rows = lists_[static_cast<int>(list)];
    const QueueListCriteria c = criteria();
    // The accepted list is always read. The waiting lists need either "any queue" or a resolved
    // queue id, and otherwise they are emptied.
    if (list != QueueList::Accepted && !c.anyQueue && c.queueId < 0) {
        rows.clear();
        return;
    }
    rows = loadQueueList(main_, list, c);
}

void QueueWorkList::refresh()
{
    for (QueueList list : {QueueList::Normal, QueueList::Emergency, QueueList::Appointment, QueueList::Accepted})
        reload(list);
}

std::optional<QSqlRecord> QueueWorkList::entry(int entryId) const
{
    return loadQueueEntry(main_, entryId);
}

ClaimResult QueueWorkList::claimCall(int entryId)
{
    return QueueEntryTable(main_).claimCall(entryId, room_.roomid);
}

bool QueueWorkList::roomIdle() const
{
    if (room_.roomid < 0)
        return true;
    // A missing status counts as idle; any status other than kRoomIdle counts as busy.
    return QueueRoomTable(main_).status(room_.roomName).value_or(kRoomIdle) == kRoomIdle;
}

QString QueueWorkList::setRoomBusy(bool busy)
{
    if (room_.roomid < 0)
        return unknownRoomMessage();
    const QString status = busy ? kRoomBusy : kRoomIdle;
    // A failed update gets the same message as an unknown room.
    if (!QueueRoomTable(main_).setStatus(room_.roomName, status))
        return unknownRoomMessage();
    return QStringLiteral("更改装态为: ") + status + QStringLiteral(" 成功!");
}

QString QueueWorkList::apply(EntryOperation operation, int entryId)
{
    // The lists are refreshed whether or not the operation succeeded; its message is returned
    // afterwards.
    const ClaimResult result = applyEntryOperation(main_, operation, entryId, room_.roomid);
    refresh();
    return result.message;
}

bool QueueWorkList::remark(int entryId, const QString& text)
{
    const bool changed = remarkEntry(main_, entryId, text);
    refresh();
    return changed;
}

QString QueueWorkList::changePriority(int entryId, const QString& name)
{
    // Existence is checked under priorityLookupName(name), but the procedure receives the name as
    // given.
    if (!QueuePriorityTable(main_).id(priorityLookupName(name)))
        return QStringLiteral("优先级名不存在");
    QueueProcedures::forConnection(main_)->sp_queue_ChangYouXianJI(name, entryId);
    refresh();
    return {};
}

void QueueWorkList::requeue(int entryId)
{
    QueueProcedures::forConnection(main_)->sp_RePaiDui(entryId);
    refresh();
}

QString QueueWorkList::defaultPriorityOf(const QString& queue) const
{
    const std::optional<int> id = QueueTable(main_).defaultPriority(queue);
    return id ? QueuePriorityTable(main_).name(*id) : QString();
}

QueueWorkList::Referral QueueWorkList::refer(int entryId, const QString& queue, const QString& priority)
{
    // Checks run in order: blank queue, unknown priority, then unknown queue. The first failure
    // wins, and an unknown queue reuses the blank-queue message.
    if (queue.trimmed().isEmpty())
        return {false, QStringLiteral("请选择要转诊的队列")};
    const std::optional<int> priorityId = QueuePriorityTable(main_).id(priority.trimmed());
    if (!priorityId)
        return {false, QStringLiteral("请和选择优先级")};
    const int queueId = QueueTable(main_).id(queue);
    if (queueId < 0)
        return {false, QStringLiteral("请选择要转诊的队列")};
    // Nothing is refreshed on a refusal; only a completed referral reloads the lists.
    QueueEntryTable(main_).refer(entryId, queueId, *priorityId);
    refresh();
    return {true, QStringLiteral("转诊成功!")};
}

}  // namespace rezori
