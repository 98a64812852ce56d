/*
 * Runs the room's patient calls. callNext and callEntry both end in call. call takes a door-screen
 * snapshot, claims the entry through QueueWorkList, and announces the message to the calling
 * system (unless silent) and to the door screen. It keeps the texts for repeat and may start the
 * lock. The lock is a single-shot QTimer, and its timeout signals both the unlock and a list
 * reload.
 */
#include "workflow/queue/PatientCalling.h"

#include "workflow/queue/QueueWorkList.h"

#include "registration/calling/CallTexts.h"
#include "registration/calling/CallingKeys.h"
#include "registration/queue/QueueEntryTable.h"

#include "core/config/SystemParams.h"
#include "core/log/DailyLog.h"

namespace rezori {

namespace {

// Reads a column by name as trimmed text. An absent column yields an empty string.
QString text(const QSqlRecord& row, const char* column)
{
    return row.value(QString::fromUtf8(column)).toString().trimmed();
}

}  // namespace

PatientCalling::PatientCalling(
    QueueWorkList& lists, CallAnnouncement& announcement, TSystemParams& params, QObject* parent)
    : QObject(parent), lists_(lists), announcement_(announcement), params_(params)
{
    // Single-shot, so each lock ends once; starting it again restarts the countdown.
    lock_.setSingleShot(true);
    connect(&lock_, &QTimer::timeout, this, [this] {
        emit lockChanged(false);
        emit listsChanged();
    });
}

PatientCalling::Outcome PatientCalling::callNext()
{
    // The three waiting lists are read again first so that the first rows are current.
    for (QueueList list : {QueueList::Normal, QueueList::Emergency, QueueList::Appointment})
        lists_.reload(list);
    // The choice order is emergency, appointment, normal, which differs from the reload order
    // above. Empty lists are skipped, and if all are empty the default Outcome (-1, no message)
    // comes back.
    for (QueueList list : {QueueList::Emergency, QueueList::Appointment, QueueList::Normal}) {
        const QList<QSqlRecord>& rows = lists_.rows(list);
        if (!rows.isEmpty())
            return call(rows.first().value(QStringLiteral("zdlid")).toInt(), false);
    }
    return {};
}

PatientCalling::Outcome PatientCalling::callEntry(int entryId)
{
    return call(entryId, true);
}

PatientCalling::Outcome PatientCalling::call(int entryId, bool calledFirst)
{
    // The door screen shows the lists as they were before the call changed them.
    const THJFirstTenPatient firstTen = firstTenPatients(lists_.rows(QueueList::Emergency),
        lists_.rows(QueueList::Appointment), lists_.rows(QueueList::Normal));

    const ClaimResult claim = lists_.claimCall(entryId);
    // A lost claim announces nothing, but listsChanged still fires so the views show who holds the
    // entry, and the claim's message goes to the user.
    if (!claim.claimed) {
        emit listsChanged();
        return {-1, claim.message};
    }
    // If the entry cannot be read, the number and name are empty, but the call is still logged and
    // announced.
    const std::optional<QSqlRecord> entry = lists_.entry(entryId);
    const QString number = entry ? text(*entry, "排队号") : QString();
    const QString name = entry ? text(*entry, "病人姓名") : QString();
    const QString room = lists_.room().roomName.trimmed();
    lastMessage_ = callMessage(entryId, number, name, room);
    lastInformation_ = rezori::lastCallInformation(
        number, name, room, entry ? text(*entry, "优先级") : QString(), entry ? text(*entry, "是否预约") : QString());
    WriteLog(QStringLiteral("叫号系统"), QStringLiteral("呼叫: ") + lastMessage_);
    if (!silent_)
        announcement_.toCallingSystem(lastMessage_);

    // Only callEntry puts the called patient at the front of the door-screen items.
    const QStringList items = roomScreenItems(firstTen, calledFirst ? shortItem(number, name) : QString());
    const std::optional<QString> screen = roomScreenText(items, RoomScreenTemplates::read(params_));
    // With no screen text, nothing is sent and lastRoomScreen_ keeps the previous call's text for
    // repeat.
    if (screen) {
        lastRoomScreen_ = *screen;
        announcement_.toRoomScreen(lastRoomScreen_);
    } else {
        WriteLog(QStringLiteral("诊室小屏"), QStringLiteral("候诊列表中有不含\"^\"的项目，不发送: ") + items.join(u';'));
    }
    // A normal call locks the buttons only when LockAfterCall is set.
    if (readBool(params_, keys::LockAfterCall))
        startLock();
    emit listsChanged();
    return {entryId, {}};
}

void PatientCalling::repeat()
{
    // repeat respects silent for the calling system, always resends the door screen, and always
    // locks, whatever LockAfterCall says.
    if (!silent_ && !lastMessage_.isEmpty())
        announcement_.toCallingSystem(lastMessage_);
    if (!lastRoomScreen_.isEmpty())
        announcement_.toRoomScreen(lastRoomScreen_);
    startLock();
}

QString PatientCalling::sendVoice(const QString& text)
{
    if (text.trimmed().isEmpty())
        return {};
    // Confirmation comes back only after a successful send; blank text or a failed send gives an
    // empty string.
    return announcement_.toCallingSystem(voiceMessage(text)) ? QStringLiteral("语音信息发送成功") : QString();
}

void PatientCalling::sendTest()
{
    announcement_.toCallingSystem(QStringLiteral("发送消息测试！"));
}

void PatientCalling::startLock()
{
    // A setting below 1 counts as 1 second: 0 gives 1000 ms, and 5 gives 5000 ms.
    lock_.start(qMax(1, readInteger(params_, keys::CallLockSeconds)) * 1000);
    emit lockChanged(true);
}

}  // namespace rezori
