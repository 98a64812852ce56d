#pragma once

#include "registration/queue/QueueEntryOperations.h"
#include "registration/queue/QueueListQuery.h"
#include "registration/queue/QueueRoomTable.h"

#include <QList>
#include <QSqlRecord>
#include <QStringList>
#include <array>

namespace rezori {

class Connection;
class TSystemParams;

// The room's view of the waiting queue behind the window "工作列表": the
// station's room and the public room, the chosen queue and the options, the
// four lists, and every command that changes an entry, the room's status or
// the remark phrases. Each command's answer is the message for the user
// (empty when there is nothing to say).
class QueueWorkList {
public:
    QueueWorkList(const Connection& main, TSystemParams& params, QString stationRoom);

    const TQeueRoom& room() const { return room_; }
    QString stationRoom() const { return stationRoom_; }
    int publicRoom() const { return publicRoom_; }

    // "工作列表检查部位宽度": the 检查部位 column's width in characters (16
    // when empty or not a number).
    int partsColumnWidth() const;

    // The chooser: every queue's name, then "不限".
    QStringList queueChoices() const;
    QString chosenQueue() const { return chosenQueue_; }
    // The named queue, or the room's default queue when no queue has that
    // name ("不限" among them). Remembered as the last choice.
    void chooseQueue(const QString& name);
    bool anyQueue() const { return anyQueue_; }
    void setAnyQueue(bool any);
    bool ownRoomOnly() const { return ownRoomOnly_; }
    void setOwnRoomOnly(bool only) { ownRoomOnly_ = only; }
    AppointmentFilter appointmentFilter() const { return appointments_; }
    void setAppointmentFilter(AppointmentFilter filter);

    // Reads one list again; without a queue (none chosen, no default, "不限"
    // not ticked) the waiting lists stay empty.
    void reload(QueueList list);
    // Normal, emergency, appointment and accepted, in that order.
    void refresh();
    const QList<QSqlRecord>& rows(QueueList list) const { return lists_[static_cast<int>(list)]; }

    // The entry as the lists show it, whatever its state.
    std::optional<QSqlRecord> entry(int entryId) const;
    // A call's claim on a waiting entry for this room.
    ClaimResult claimCall(int entryId);

    // The room's status: idle ("空闲", also when unknown) or busy.
    bool roomIdle() const;
    QString setRoomBusy(bool busy);

    // The context menu's queue-state commands on a waiting entry.
    QString apply(EntryOperation operation, int entryId);
    // "备注消息": false when the remark is blank and nothing changed.
    bool remark(int entryId, const QString& text);
    // "改为\"憋尿\"" and other priority changes by name.
    QString changePriority(int entryId, const QString& name);
    // "重新排队" on the accepted list.
    void requeue(int entryId);

    // The referral window "转诊": the priority a queue gives entries referred
    // into it (empty when none), and " 转诊" itself, which keeps the entry's
    // queue number.
    QString defaultPriorityOf(const QString& queue) const;
    struct Referral {
        bool done = false;
        QString message;
    };
    Referral refer(int entryId, const QString& queue, const QString& priority);

private:
    QueueListCriteria criteria() const;

    const Connection& main_;
    TSystemParams& params_;
    QString stationRoom_;
    TQeueRoom room_;
    int publicRoom_ = -1;
    QString chosenQueue_;
    int queueId_ = -1;
    bool anyQueue_ = false;
    bool ownRoomOnly_ = false;
    AppointmentFilter appointments_ = AppointmentFilter::All;
    std::array<QList<QSqlRecord>, 4> lists_;
};

}  // namespace rezori
