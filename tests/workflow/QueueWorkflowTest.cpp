/*
 * Tests the queue workflow: calling in sequence and by entry, repeats and voice messages, the call
 * lock, arrival turning an entry into an examination, room status, queue choice, referral,
 * priority change, the entry image folder, and how an entry's numbers map to patient fields. SetUp
 * adds four priorities and one queue, 超声, whose default priority is 普通. It adds three rooms on
 * that queue, a public room plus B超1 and B超2 bound to station rooms, and records 超声 as the last
 * chosen queue. QueueWorkList lists entries for one station room; PatientCalling calls from it and
 * sends to a RecordedAnnouncement; CallArrival creates examinations in the station's record.
 */
#include "workflow/queue/CallArrival.h"
#include "workflow/queue/EntryImageFolder.h"
#include "workflow/queue/PatientCalling.h"
#include "workflow/queue/QueueWorkList.h"

#include "core/config/SystemParams.h"
#include "core/database/Statement.h"
#include "record/PatientTable.h"
#include "registration/calling/CallingKeys.h"
#include "registration/queue/EntryPatientFields.h"
#include "registration/queue/QueueEntryTable.h"
#include "registration/queue/QueueKeys.h"
#include "registration/queue/QueuePriorityTable.h"
#include "registration/queue/QueueRoomTable.h"
#include "registration/queue/QueueTable.h"

#include "record/RecordFixture.h"
#include "RecordedAnnouncement.h"

#include <QSqlField>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <gtest/gtest.h>

namespace rezori {
namespace {

using Values = QList<std::pair<QString, QVariant>>;
using test::RecordedAnnouncement;

// Runs the Qt event loop in slices of at most 50 ms until the condition holds or the deadline
// passes, so timers such as the call lock can fire; the result is the condition's value at that
// moment.
bool eventuallyTrue(const std::function<bool()>& done, int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

// This station works in room "B超1" (station room 超声一室); another room
// "B超2" shares the queue "超声". Priorities 普通 0, 憋尿 1, 急诊 9, 预约 2.
class QueueWorkflowTest : public ::testing::TestWithParam<DatabaseEngine> {
protected:
    void SetUp() override
    {
        database = std::make_unique<test::ScratchDatabase>(GetParam());
        station = std::make_unique<test::Station>(*database, QStringLiteral("超声一室"), QStringLiteral("张医生"));
        const Connection& c = station->connection();
        const QueuePriorityTable priorities(c);
        // The returned ids are kept for the priorities the tests use; 憋尿 is only looked up by name
        // later.
        normal = priorities.add(QStringLiteral("普通"), 0);
        priorities.add(QStringLiteral("憋尿"), 1);
        emergency = priorities.add(QStringLiteral("急诊"), 9);
        appointment = priorities.add(QStringLiteral("预约"), 2);
        ultrasound = QueueTable(c).add(QStringLiteral("超声"), normal);
        const QueueRoomTable rooms(c);
        publicRoom = rooms.addRoom(QStringLiteral("公共诊室"), ultrasound);
        // The third argument binds a room to a station room; the public room is given none.
        ownRoom = rooms.addRoom(QStringLiteral("B超1"), ultrasound, QStringLiteral("超声一室"));
        otherRoom = rooms.addRoom(QStringLiteral("B超2"), ultrasound, QStringLiteral("超声二室"));
        writeString(station->params(), keys::QueueLastChosen, QStringLiteral("超声"));
    }

    int add(const QString& name, Values values = {}) const
    {
        // The name goes first, and the queue number is A plus the name's last character, so 病人3
        // gets A3.
        values.prepend({QStringLiteral("patientname"), name});
        values.append({QStringLiteral("PaiDuiHao"), QStringLiteral("A") + name.right(1)});
        values.append({QStringLiteral("dlid"), ultrasound});
        values.append({QStringLiteral("roomid"), publicRoom});
        // A yxid passed by the caller is kept; otherwise the entry gets 普通.
        bool hasPriority = false;
        for (const auto& [column, value] : values)
            hasPriority = hasPriority || column == QLatin1String("yxid");
        if (!hasPriority)
            values.append({QStringLiteral("yxid"), normal});
        return QueueEntryTable(station->connection()).insertWaiting(values);
    }

    QVariant entryValue(int id, const QString& column) const
    {
        // The column name is spliced into the SQL; a missing entry gives an empty QVariant.
        Statement query(station->connection(), QStringLiteral("select %1 from Queue_ZiDuiLie where ZDLID = :id").arg(column));
        query.bind(QStringLiteral(":id"), id).exec();
        return query.next() ? query.value(0) : QVariant();
    }

    int examinationsNamed(const QString& name) const
    {
        Statement query(station->connection(), QStringLiteral("select count(*) from patient where name = :name"));
        query.bind(QStringLiteral(":name"), name).exec();
        // Returns -1 only if the count query yields no row.
        return query.next() ? query.value(0).toInt() : -1;
    }

    std::unique_ptr<test::ScratchDatabase> database;
    std::unique_ptr<test::Station> station;
    int normal = 0, emergency = 0, appointment = 0, ultrasound = 0, publicRoom = 0, ownRoom = 0, otherRoom = 0;
};

// 急诊 (priority 9) is called first, then the entry booked with IsPred 1, then the plain entry.
TEST_P(QueueWorkflowTest, SequentialCallTakesEmergencyThenAppointmentThenNormal)
{
    const int first = add(QStringLiteral("病人1"));
    const int booked = add(QStringLiteral("病人2"), {{QStringLiteral("IsPred"), 1}});
    const int urgent = add(QStringLiteral("病人3"), {{QStringLiteral("yxid"), emergency}});
    QueueWorkList lists(station->connection(), station->params(), QStringLiteral("超声一室"));
    RecordedAnnouncement announced;
    PatientCalling calling(lists, announced, station->params());

    QList<int> called;
    // Four calls for three entries, so the last call meets an empty list and returns -1.
    for (int i = 0; i < 4; ++i) {
        const PatientCalling::Outcome outcome = calling.callNext();
        EXPECT_TRUE(outcome.message.isEmpty()) << outcome.message.toStdString();
        called << outcome.entryId;
        // A called patient leaves the waiting lists once this room accepts it.
        if (outcome.entryId >= 0)
            lists.apply(EntryOperation::Accept, outcome.entryId);
    }
    EXPECT_EQ(called, (QList<int> {urgent, booked, first, -1}));
    ASSERT_EQ(announced.callingSystem.size(), 3);
    // The calling-system text carries the entry id, queue number, name, and the calling room B超1.
    EXPECT_EQ(announced.callingSystem[0],
        QStringLiteral("ZDHJ^ZDID:%1^PDHM:A3^NAME:病人3^ZSNM:B超1").arg(urgent));
    // The door screen shows the waiting patients as they were before the call.
    EXPECT_EQ(announced.roomScreen[0],
        QStringLiteral("#WAITOR::NAME=病人3&WINID=A3#WAITOR::NAME=病人2&WINID=A2#WAITOR::NAME=病人1&WINID=A1"
                       "#TIP::祝您健康!#"));
    // The call stamps the calling room's id on the entry.
    EXPECT_EQ(entryValue(urgent, QStringLiteral("lastRoomId")).toInt(), ownRoom);
}

// Two rooms on one database: the room that calls second is told who has
// the patient and announces nothing.
TEST_P(QueueWorkflowTest, CallingAnEntryAnotherRoomCalledIsRefused)
{
    const int id = add(QStringLiteral("病人1"));
    QueueWorkList ours(station->connection(), station->params(), QStringLiteral("超声一室"));
    QueueWorkList theirs(station->connection(), station->params(), QStringLiteral("超声二室"));
    RecordedAnnouncement ourLinks;
    RecordedAnnouncement theirLinks;
    PatientCalling ourCalls(ours, ourLinks, station->params());
    PatientCalling theirCalls(theirs, theirLinks, station->params());

    // theirs is refreshed before our call, so its later callEntry works from a list taken while
    // the entry was still waiting.
    theirs.refresh();
    EXPECT_EQ(ourCalls.callNext().entryId, id);
    const PatientCalling::Outcome refused = theirCalls.callEntry(id);
    // A refused call returns entry id -1 and names the room that holds the entry.
    EXPECT_EQ(refused.entryId, -1);
    EXPECT_EQ(refused.message, QStringLiteral("当前记录已被诊室:B超1呼叫!"));
    EXPECT_TRUE(theirLinks.callingSystem.isEmpty());
    EXPECT_TRUE(theirLinks.roomScreen.isEmpty());
    // And its next sequential call finds nobody waiting for it.
    EXPECT_EQ(theirCalls.callNext().entryId, -1);
}

TEST_P(QueueWorkflowTest, RepeatSilenceVoiceAndLock)
{
    const int id = add(QStringLiteral("病人1"), {{QStringLiteral("IsPred"), 0}});
    // Turns on the lock after a call, set to one second.
    writeBool(station->params(), keys::LockAfterCall, true);
    writeInteger(station->params(), keys::CallLockSeconds, 1);
    QueueWorkList lists(station->connection(), station->params(), QStringLiteral("超声一室"));
    RecordedAnnouncement announced;
    PatientCalling calling(lists, announced, station->params());

    // A silent call sends nothing to the calling system but still updates the door screen once and
    // turns the lock on.
    calling.setSilent(true);
    EXPECT_EQ(calling.callEntry(id).entryId, id);
    EXPECT_TRUE(announced.callingSystem.isEmpty());
    EXPECT_EQ(announced.roomScreen.size(), 1);
    EXPECT_TRUE(calling.locked());
    // Waits up to three seconds for the one-second lock to clear through the event loop.
    EXPECT_TRUE(eventuallyTrue([&] { return !calling.locked(); }, 3000));

    calling.setSilent(false);
    // Two repeats send the same call text twice and resend the same screen text, and leave the
    // lock on.
    calling.repeat();
    calling.repeat();
    EXPECT_EQ(announced.callingSystem,
        QStringList(2, QStringLiteral("ZDHJ^ZDID:%1^PDHM:A1^NAME:病人1^ZSNM:B超1").arg(id)));
    EXPECT_EQ(announced.roomScreen.size(), 3);
    EXPECT_EQ(announced.roomScreen[1], announced.roomScreen[0]);
    EXPECT_TRUE(calling.locked());

    calling.setSilent(true);
    // A voice message goes to the calling system with the HINT prefix even while silent; blank
    // text sends nothing and returns an empty string.
    EXPECT_EQ(calling.sendVoice(QStringLiteral("请家属到一楼")), QStringLiteral("语音信息发送成功"));
    EXPECT_EQ(announced.callingSystem.last(), QStringLiteral("HINT请家属到一楼"));
    EXPECT_EQ(calling.sendVoice(QStringLiteral("  ")), QString());
    // The summary of the last call shows priority 普通, and 否 for IsPred 0.
    EXPECT_EQ(calling.lastCallInformation(),
        QStringLiteral("排队号: A1 姓名: 病人1 诊室: B超1 优先级: 普通  预约: 否"));
}

// Arrival makes exactly one examination of the entry, holding its values,
// and the entry moves to the room's accepted list; a second click is refused.
TEST_P(QueueWorkflowTest, ArrivalMakesOneExaminationAndAcceptsTheEntry)
{
    // The sex, age and part values on the entry should carry into the new examination row.
    const int id = add(QStringLiteral("病人1"),
        {{QStringLiteral("sex"), QStringLiteral("男")}, {QStringLiteral("age"), QStringLiteral("40")},
            {QStringLiteral("checkPart"), QStringLiteral("肝胆")}});
    QueueWorkList lists(station->connection(), station->params(), QStringLiteral("超声一室"));
    // Arrival is bound to the station's record and this room's id.
    CallArrival arrival(station->record(), lists.room().roomid);

    const CallArrival::Result made = arrival.arrive(id, ArrivalKind::CaptureAndReport);
    ASSERT_TRUE(made.examinationId) << made.message.toStdString();
    const auto row = PatientTable(station->connection()).loadById(*made.examinationId);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value(QStringLiteral("name")).toString(), QStringLiteral("病人1"));
    EXPECT_EQ(row->value(QStringLiteral("sex")).toString(), QStringLiteral("男"));
    // WorkRoomName and the doctor come from the station, not from the entry.
    EXPECT_EQ(row->value(QStringLiteral("WorkRoomName")).toString(), QStringLiteral("超声一室"));
    EXPECT_EQ(row->value(QStringLiteral("jianchadoc")).toString(), QStringLiteral("张医生"));
    EXPECT_FALSE(row->value(QStringLiteral("imagepath")).toString().isEmpty());
    // "采集+报告" opens the new examination for writing.
    EXPECT_EQ(station->record().examination().id, *made.examinationId);

    lists.refresh();
    ASSERT_EQ(lists.rows(QueueList::Accepted).size(), 1);
    EXPECT_EQ(lists.rows(QueueList::Accepted).first().value(QStringLiteral("zdlid")).toInt(), id);
    EXPECT_TRUE(lists.rows(QueueList::Normal).isEmpty());

    // A second arrive on the accepted entry is refused with a message and makes no row.
    const CallArrival::Result again = arrival.arrive(id, ArrivalKind::Capture);
    EXPECT_FALSE(again.examinationId);
    EXPECT_FALSE(again.message.isEmpty());
    EXPECT_EQ(examinationsNamed(QStringLiteral("病人1")), 1);

    // "创建新记录-采图" on the accepted entry makes another, states unchanged.
    const CallArrival::Result another = arrival.createAnother(id, ArrivalKind::Capture);
    ASSERT_TRUE(another.examinationId);
    EXPECT_EQ(examinationsNamed(QStringLiteral("病人1")), 2);
    // The state is compared after trimming.
    EXPECT_EQ(entryValue(id, QStringLiteral("PDStatite")).toString().trimmed(), QStringLiteral("受理"));
}

TEST_P(QueueWorkflowTest, StationWithoutRoomMayNotCallOrAccept)
{
    const int id = add(QStringLiteral("病人1"));
    // A station room that no queue room is bound to: calling, arrival and the busy switch all
    // return unknownRoomMessage, and nothing is announced or created.
    QueueWorkList lists(station->connection(), station->params(), QStringLiteral("无此诊室"));
    RecordedAnnouncement announced;
    PatientCalling calling(lists, announced, station->params());
    EXPECT_EQ(calling.callEntry(id).message, unknownRoomMessage());
    EXPECT_EQ(CallArrival(station->record(), lists.room().roomid).arrive(id, ArrivalKind::Capture).message,
        unknownRoomMessage());
    EXPECT_EQ(lists.setRoomBusy(true), unknownRoomMessage());
    EXPECT_TRUE(announced.callingSystem.isEmpty());
    EXPECT_EQ(examinationsNamed(QStringLiteral("病人1")), 0);
}

TEST_P(QueueWorkflowTest, RoomStatusQueueChoiceReferralAndPriority)
{
    QueueWorkList lists(station->connection(), station->params(), QStringLiteral("超声一室"));
    EXPECT_TRUE(lists.roomIdle());
    EXPECT_EQ(lists.setRoomBusy(true), QStringLiteral("更改装态为: 忙碌 成功!"));
    EXPECT_FALSE(lists.roomIdle());

    // "不限" names no queue: the room's default queue is listed.
    const int id = add(QStringLiteral("病人1"));
    // The choice is also saved to the parameters as the last chosen queue.
    lists.chooseQueue(QStringLiteral("不限"));
    lists.refresh();
    EXPECT_EQ(lists.rows(QueueList::Normal).size(), 1);
    EXPECT_EQ(readString(station->params(), keys::QueueLastChosen), QStringLiteral("不限"));

    // Adds a queue 放射 whose default priority is 急诊.
    const int xray = QueueTable(station->connection()).add(QStringLiteral("放射"), emergency);
    EXPECT_EQ(lists.defaultPriorityOf(QStringLiteral("放射")), QStringLiteral("急诊"));
    // A missing queue name or an unknown priority is refused with a message. A valid referral
    // moves the entry to 放射, sets zhuanZhenState to 1 and keeps the number A1.
    EXPECT_EQ(lists.refer(id, QString(), QStringLiteral("急诊")).message, QStringLiteral("请选择要转诊的队列"));
    EXPECT_EQ(lists.refer(id, QStringLiteral("放射"), QStringLiteral("无")).message, QStringLiteral("请和选择优先级"));
    EXPECT_TRUE(lists.refer(id, QStringLiteral("放射"), QStringLiteral("急诊")).done);
    EXPECT_EQ(entryValue(id, QStringLiteral("dlid")).toInt(), xray);
    EXPECT_EQ(entryValue(id, QStringLiteral("zhuanZhenState")).toInt(), 1);
    EXPECT_EQ(entryValue(id, QStringLiteral("PaiDuiHao")).toString(), QStringLiteral("A1"));

    // An unknown priority name leaves yxid at 急诊, set by the referral; a known name returns an
    // empty string and is stored.
    EXPECT_EQ(lists.changePriority(id, QStringLiteral("改为-无此级")), QStringLiteral("优先级名不存在"));
    EXPECT_EQ(entryValue(id, QStringLiteral("yxid")).toInt(), emergency);
    EXPECT_EQ(lists.changePriority(id, QStringLiteral("憋尿")), QString());
    EXPECT_EQ(QueuePriorityTable(station->connection()).name(entryValue(id, QStringLiteral("yxid")).toInt()),
        QStringLiteral("憋尿"));
}

TEST_P(QueueWorkflowTest, EntryImageFolderIsReservedOnce)
{
    const int id = add(QStringLiteral("病人1"));
    // Every call passes the same arguments, so the second call shows the reserved path is reused
    // and saved on the entry.
    const auto folder = [&] {
        return entryImageSubPath(station->connection(), station->paths(), station->savePath(), QStringLiteral("cs"), id);
    };
    const std::optional<QString> first = folder();
    ASSERT_TRUE(first);
    // The path begins with \cs\, built from the name passed in.
    EXPECT_TRUE(first->startsWith(QStringLiteral("\\cs\\")));
    EXPECT_EQ(folder(), first);
    EXPECT_EQ(entryValue(id, QStringLiteral("subImagePath")).toString(), *first);
    // An entry id with no row gives nullopt.
    EXPECT_EQ(entryImageSubPath(station->connection(), station->paths(), station->savePath(), QStringLiteral("cs"), 9999),
        std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Engines, QueueWorkflowTest, ::testing::ValuesIn(test::testEngines()),
    [](const auto& info) { return test::engineName(info.param); });

// The entry's numbers decide the number field, its kind and the source.
TEST(EntryPatientFieldsTest, NumbersDecideKindAndSource)
{
    // Each case gives the outpatient, inpatient and record numbers, and the expected number, kind
    // and source.
    struct Case {
        const char* outpatient;
        const char* inpatient;
        const char* record;
        const char* number;
        const char* kind;
        const char* source;
    };
    // With no numbers, the panel's RIS1 stays as the number with 门诊号 and 门诊; a single number sets
    // its own kind and source; two numbers give an empty number, kind 就诊卡 and an empty source.
    const Case cases[] = {
        {"", "", "", "RIS1", "门诊号", "门诊"},
        {"", "", "D7", "D7", "体检号", "体检"},
        {"", "Z5", "", "Z5", "住院号", "住院"},
        {"M3", "", "", "M3", "门诊号", "门诊"},
        {"M3", "Z5", "", "M3", "就诊卡", ""},
        {"M3", "", "D7", "", "就诊卡", ""},
    };
    for (const Case& c : cases) {
        // A hand-built record with string columns named as in the entry table; ybkh is empty.
        QSqlRecord entry;
        const std::pair<const char*, const char*> values[] = {{"patientname", "张三"}, {"menzhenhao", c.outpatient},
            {"ZhuYuanHao", c.inpatient}, {"DanganHao", c.record}, {"checkPart", "肝胆"}, {"ybkh", ""}};
        for (const auto& [column, value] : values) {
            QSqlField field(QString::fromLatin1(column), QMetaType(QMetaType::QString));
            field.setValue(QString::fromUtf8(value));
            entry.append(field);
        }
        // The panel starts with old values so the checks show what loading replaces:
        // socialInsurance is cleared and source is overwritten.
        PatientFields panel;
        panel.patientId = QStringLiteral("RIS1");
        panel.numberKindIndex = 3;
        panel.numberKind = QStringLiteral("就诊卡");
        panel.socialInsurance = QStringLiteral("旧值");
        panel.source = QStringLiteral("急诊");
        const PatientFields loaded = patientFieldsFromEntry(entry, panel);
        EXPECT_EQ(loaded.name, QStringLiteral("张三"));
        EXPECT_EQ(loaded.parts, QStringLiteral("肝胆"));
        EXPECT_EQ(loaded.socialInsurance, QString()) << "cleared, not left from before";
        EXPECT_EQ(loaded.patientNumber, QString::fromUtf8(c.number)) << c.outpatient << c.inpatient << c.record;
        EXPECT_EQ(loaded.numberKind, QString::fromUtf8(c.kind)) << c.outpatient << c.inpatient << c.record;
        EXPECT_EQ(loaded.source, QString::fromUtf8(c.source)) << c.outpatient << c.inpatient << c.record;
    }
}

}  // namespace
}  // namespace rezori
