/*
 * Runs the queue code against each test database engine, with a fresh scratch database per test.
 * Each test starts from three priorities, two queues and three rooms, all in the ultrasound queue.
 * The tests check which waiting entries land in the normal, emergency, appointment and accepted
 * lists, and that a call or arrival is claimed for one room only. They also check that acceptance
 * writes exactly one patient row and how the procedures, menu operations, referral and remarks
 * change state, priority and room. The remaining tests cover room and queue look-ups, remark
 * phrase ordering, seeding of empty tables, and a two-connection race that runs only on
 * PostgreSQL.
 */
#include "registration/queue/QueueArrival.h"
#include "registration/queue/QueueEntryOperations.h"
#include "registration/queue/QueueEntryTable.h"
#include "registration/queue/QueueListQuery.h"
#include "registration/queue/QueuePriorityTable.h"
#include "registration/queue/QueueProcedures.h"
#include "registration/queue/QueueRoomTable.h"
#include "registration/queue/QueueSeed.h"
#include "registration/queue/QueueTable.h"
#include "registration/queue/RemarkPhraseTable.h"

#include "core/Error.h"
#include "core/database/Statement.h"
#include "core/database/TestDatabases.h"

#include <atomic>
#include <gtest/gtest.h>
#include <map>
#include <thread>

namespace rezori {
namespace {

using Values = QList<std::pair<QString, QVariant>>;

// Three rooms (the public one, this station's "B超1", another "B超2"), two
// queues and the priorities 普通 0, 憋尿 1, 急诊 9.
class QueueTest : public ::testing::TestWithParam<DatabaseEngine> {
protected:
    // The order is required: a queue is created with a default priority id and a room with a queue
    // id, so priorities must exist before queues and queues before rooms.
    void SetUp() override
    {
        database = std::make_unique<test::ScratchDatabase>(GetParam());
        connection = database->connect();
        test::createProgramTables(*connection, {schema::Database::Main});
        const QueuePriorityTable priorities(*connection);
        normal = priorities.add(QStringLiteral("普通"), 0);
        bladder = priorities.add(QStringLiteral("憋尿"), 1);
        emergency = priorities.add(QStringLiteral("急诊"), 9);
        const QueueTable queues(*connection);
        ultrasound = queues.add(QStringLiteral("超声"), normal);
        xray = queues.add(QStringLiteral("放射"), bladder);
        const QueueRoomTable rooms(*connection);
        // The public room has no station name. ownRoom is tied to the station "超声一室", which
        // stationRoom resolves later, and otherRoom is tied to "超声二室".
        publicRoom = rooms.addRoom(kPublicRoomName, ultrasound);
        ownRoom = rooms.addRoom(QStringLiteral("B超1"), ultrasound, QStringLiteral("超声一室"));
        otherRoom = rooms.addRoom(QStringLiteral("B超2"), ultrasound, QStringLiteral("超声二室"));
    }

    // Builds an entry named name with queue number "A" + name, so add("张三") gets "A张三". The queue
    // defaults to ultrasound unless the caller passed a dlid. Returns the id that insertWaiting
    // gives the new row.
    int add(const QString& name, Values values = {}) const
    {
        values.prepend({QStringLiteral("patientname"), name});
        values.append({QStringLiteral("PaiDuiHao"), QStringLiteral("A") + name});
        bool hasQueue = false;
        // The values are scanned for an explicit dlid so that the "别的队列" case can put its entry in
        // the x-ray queue instead of the default.
        for (const auto& [column, value] : values)
            hasQueue = hasQueue || column == QLatin1String("dlid");
        if (!hasQueue)
            values.append({QStringLiteral("dlid"), ultrasound});
        return QueueEntryTable(*connection).insertWaiting(values);
    }

    // Reads one column of one entry by splicing the column name into the SQL text, so only fixed
    // column names from the tests belong here. An unknown id gives an invalid QVariant.
    QVariant entryValue(int id, const QString& column) const
    {
        Statement query(*connection, QStringLiteral("select %1 from Queue_ZiDuiLie where ZDLID = :id").arg(column));
        query.bind(QStringLiteral(":id"), id).exec();
        return query.next() ? query.value(0) : QVariant();
    }

    // The criteria see the ultrasound queue from ownRoom, with the public room also shown. The
    // emergency value is looked up by the name kEmergencyPriority, so it is empty when that
    // priority row is missing.
    QueueListCriteria criteria() const
    {
        QueueListCriteria c;
        c.ownRoom = ownRoom;
        c.publicRoom = publicRoom;
        c.queueId = ultrasound;
        c.now = QDateTime::currentDateTime();
        c.emergencyValue = QueuePriorityTable(*connection).value(kEmergencyPriority);
        return c;
    }

    // The names are sorted so each list compares equal to the expected names whatever order the
    // query returns.
    QStringList names(QueueList list, const QueueListCriteria& c) const
    {
        QStringList result;
        for (const QSqlRecord& row : loadQueueList(*connection, list, c))
            result << row.value(QStringLiteral("病人姓名")).toString();
        result.sort();
        return result;
    }

    std::unique_ptr<test::ScratchDatabase> database;
    std::unique_ptr<Connection> connection;
    int normal = 0, bladder = 0, emergency = 0, ultrasound = 0, xray = 0;
    int publicRoom = 0, ownRoom = 0, otherRoom = 0;
};

TEST_P(QueueTest, EachListShowsTheEntriesOfItsConditions)
{
    // A default QVariant is used to write an explicit SQL NULL into a column.
    const QVariant null;
    struct Case {
        const char* name;
        Values values;
        const char* list;  // N, E, A, Y (accepted) or "" for none
    };
    // The expected list of each row shows the rules. An entry with no priority or flag, or with no
    // handling room, still waits in the normal list, as does one the own room is calling. An
    // emergency appointment goes to the appointment list, not the emergency one. An entry accepted
    // by the own room shows as accepted. Entries held or called by another room, waiting in
    // another room or queue, paused, or deleted appear in no list.
    const Case cases[] = {
        {"普通", {{"yxid", normal}, {"roomid", ownRoom}, {"IsPred", 0}}, "N"},
        {"公共", {{"yxid", normal}, {"roomid", publicRoom}, {"IsPred", 0}}, "N"},
        {"无优先级", {{"roomid", publicRoom}, {"yxid", null}, {"IsPred", null}}, "N"},
        {"无处理诊室", {{"yxid", bladder}, {"roomid", ownRoom}, {"lastRoomId", null}}, "N"},
        {"本室呼叫中", {{"yxid", normal}, {"roomid", publicRoom}, {"hjstate", 1}, {"lastRoomId", ownRoom}}, "N"},
        {"急诊", {{"yxid", emergency}, {"roomid", ownRoom}, {"IsPred", 0}}, "E"},
        {"预约", {{"yxid", normal}, {"roomid", ownRoom}, {"IsPred", 1}}, "A"},
        {"急诊预约", {{"yxid", emergency}, {"roomid", ownRoom}, {"IsPred", 1}}, "A"},
        {"本室受理", {{"roomid", ownRoom}, {"PDStatite", "受理"}, {"lastRoomId", ownRoom}}, "Y"},
        {"他室受理", {{"roomid", publicRoom}, {"PDStatite", "受理"}, {"lastRoomId", otherRoom}}, ""},
        {"他室呼叫中", {{"roomid", publicRoom}, {"hjstate", 1}, {"lastRoomId", otherRoom}}, ""},
        {"他室排队", {{"roomid", otherRoom}}, ""},
        {"别的队列", {{"roomid", ownRoom}, {"dlid", xray}}, ""},
        {"暂停", {{"roomid", ownRoom}, {"PDStatite", "暂停"}, {"lastRoomId", ownRoom}}, ""},
        {"删除", {{"roomid", ownRoom}, {"PDStatite", "删除"}, {"lastRoomId", 0}}, ""},
    };
    // The names are grouped by list letter; the "" group collects the entries expected in no list
    // and is never compared.
    std::map<QString, QStringList> expected;
    for (const Case& c : cases) {
        Values values;
        for (const auto& [column, value] : c.values)
            values.append({column, value});
        add(QString::fromUtf8(c.name), values);
        expected[QString::fromUtf8(c.list)] << QString::fromUtf8(c.name);
    }
    for (auto& [list, names] : expected)
        names.sort();
    const QueueListCriteria c = criteria();
    EXPECT_EQ(names(QueueList::Normal, c), expected["N"]);
    EXPECT_EQ(names(QueueList::Emergency, c), expected["E"]);
    EXPECT_EQ(names(QueueList::Appointment, c), expected["A"]);
    EXPECT_EQ(names(QueueList::Accepted, c), expected["Y"]);

    // "不限": the other queue's entry joins the normal list.
    QueueListCriteria any = c;
    any.anyQueue = true;
    EXPECT_TRUE(names(QueueList::Normal, any).contains(QStringLiteral("别的队列")));
    // Only this room: the public room's entries leave.
    QueueListCriteria own = c;
    own.ownRoomOnly = true;
    EXPECT_FALSE(names(QueueList::Normal, own).contains(QStringLiteral("公共")));
    EXPECT_TRUE(names(QueueList::Normal, own).contains(QStringLiteral("普通")));

    // Without an "急诊" priority nobody is an emergency and the emergency
    // entry (now of an unknown priority) waits in the normal list.
    Statement::run(*connection, QStringLiteral("delete from Queue_YouXianJi where yxjName = '急诊'"));
    const QueueListCriteria without = criteria();
    EXPECT_FALSE(without.emergencyValue);
    EXPECT_TRUE(names(QueueList::Emergency, without).isEmpty());
    // The normal list gains exactly one name, the plain emergency entry, because the
    // appointment-flagged emergency entry stays where it was.
    EXPECT_EQ(names(QueueList::Normal, without).size(), expected["N"].size() + 1);
}

// One appointment starts an hour before now and one an hour after. The default filter shows both,
// NotBeforeNow keeps only the later one and NotAfterNow only the earlier one.
TEST_P(QueueTest, AppointmentListFiltersByTime)
{
    const QDateTime now = QDateTime::currentDateTime();
    add(QStringLiteral("早"), {{"roomid", ownRoom}, {"IsPred", 1}, {"statTime", now.addSecs(-3600)}});
    add(QStringLiteral("晚"), {{"roomid", ownRoom}, {"IsPred", 1}, {"statTime", now.addSecs(3600)}});
    QueueListCriteria c = criteria();
    // c.now is set to the same instant used for the start times, so the hour either side decides
    // the filter.
    c.now = now;
    EXPECT_EQ(names(QueueList::Appointment, c), (QStringList {QStringLiteral("早"), QStringLiteral("晚")}));
    c.appointments = AppointmentFilter::NotBeforeNow;
    EXPECT_EQ(names(QueueList::Appointment, c), QStringList {QStringLiteral("晚")});
    c.appointments = AppointmentFilter::NotAfterNow;
    EXPECT_EQ(names(QueueList::Appointment, c), QStringList {QStringLiteral("早")});
}

// A call claim succeeds again for the room that already holds it. A second room loses and is told
// the holder's room name, B超1, while lastRoomId and hjstate 1 still record the first room's call.
TEST_P(QueueTest, CallingClaimsTheEntryForOneRoom)
{
    const QueueEntryTable entries(*connection);
    const int id = add(QStringLiteral("张三"), {{"roomid", publicRoom}});
    EXPECT_TRUE(entries.claimCall(id, ownRoom).claimed);
    EXPECT_TRUE(entries.claimCall(id, ownRoom).claimed) << "calling again from the same room";
    const ClaimResult lost = entries.claimCall(id, otherRoom);
    EXPECT_FALSE(lost.claimed);
    EXPECT_EQ(lost.message, QStringLiteral("当前记录已被诊室:B超1呼叫!"));
    EXPECT_EQ(entryValue(id, QStringLiteral("lastRoomId")).toInt(), ownRoom);
    EXPECT_EQ(entryValue(id, QStringLiteral("hjstate")).toInt(), 1);

    // Room id -1 refuses the claim with unknownRoomMessage(), and claimArrival refuses room -1
    // too.
    const ClaimResult unknown = entries.claimCall(add(QStringLiteral("李四")), -1);
    EXPECT_FALSE(unknown.claimed);
    EXPECT_EQ(unknown.message, unknownRoomMessage());
    EXPECT_FALSE(entries.claimArrival(id, -1).claimed);
}

// Acceptance copies the entry's patient columns into one patient row, together with the
// examination fields given in ExaminationFromEntry, and marks the entry 受理 with hjstate 2 for the
// accepting room.
TEST_P(QueueTest, ArrivalMakesOneExaminationFromTheEntry)
{
    const int id = add(QStringLiteral("王五"),
        {{"sex", "女"}, {"age", "35"}, {"ageunit", "岁"}, {"checkPart", "肝胆"}, {"ZhuYuanHao", "Z9"},
            {"linchuang_Doctor", "赵医生"}, {"LinChuang_ZhengDuan", "腹痛"}, {"roomid", publicRoom}});
    ExaminationFromEntry e;
    e.entryId = id;
    e.accessionNumber = QStringLiteral("US0001");
    e.doctor = QStringLiteral("钱");
    e.reportDoctor = QStringLiteral("孙");
    e.workRoomName = QStringLiteral("超声一室");
    e.reportFormat = QStringLiteral("常规");
    e.imagePath = QStringLiteral("\\US\\2026\\12\\14\\101010");
    EXPECT_TRUE(acceptArrival(*connection, ownRoom, e).claimed);
    // The accession number is changed before the second click, yet patient.next() below still
    // finds only the first row, so neither the repeat click nor the other room inserted anything.
    e.accessionNumber = QStringLiteral("US0002");
    EXPECT_FALSE(acceptArrival(*connection, ownRoom, e).claimed) << "a second click";
    EXPECT_FALSE(acceptArrival(*connection, otherRoom, e).claimed);

    Statement patient(*connection, QStringLiteral("select * from patient"));
    patient.exec();
    ASSERT_TRUE(patient.next());
    const std::pair<const char*, const char*> expected[] = {{"csid", "US0001"}, {"name", "王五"}, {"sex", "女"},
        {"age", "35"}, {"ageunit", "岁"}, {"jianchapart", "肝胆"}, {"zhuyuannum", "Z9"}, {"shenqingdoc", "赵医生"},
        {"linchuanzhenduan", "腹痛"}, {"jianchadoc", "钱"}, {"baogaodoc", "孙"}, {"WorkRoomName", "超声一室"},
        {"rep_format", "常规"}, {"imagepath", "\\US\\2026\\12\\14\\101010"}};
    for (const auto& [column, value] : expected)
        EXPECT_EQ(patient.value(QString::fromLatin1(column)).toString().trimmed(), QString::fromUtf8(value)) << column;
    EXPECT_FALSE(patient.next());
    EXPECT_EQ(entryValue(id, QStringLiteral("PDStatite")).toString(), QStringLiteral("受理"));
    EXPECT_EQ(entryValue(id, QStringLiteral("hjstate")).toInt(), 2);
    EXPECT_EQ(entryValue(id, QStringLiteral("lastRoomId")).toInt(), ownRoom);
}

// Id 999 matches no entry, so nothing is claimed and the user is asked to refresh the list.
TEST_P(QueueTest, ArrivalOfAnUnknownEntryLeavesNothingClaimed)
{
    ExaminationFromEntry e;
    e.entryId = 999;
    e.accessionNumber = QStringLiteral("US0009");
    const ClaimResult result = acceptArrival(*connection, ownRoom, e);
    EXPECT_FALSE(result.claimed);
    EXPECT_EQ(result.message, QStringLiteral("排队记录已不存在，请刷新列表"));
}

// The entry is first claimed for ownRoom so that the later requeue can be seen to clear the room.
TEST_P(QueueTest, ProceduresChangeStateRequeueAndPriority)
{
    const auto procedures = QueueProcedures::forConnection(*connection);
    const QueueEntryTable entries(*connection);
    const int id = add(QStringLiteral("周六"), {{"yxid", normal}, {"beizhu", "空腹"}});
    ASSERT_TRUE(entries.claimArrival(id, ownRoom).claimed);

    procedures->sp_Queue_Change_PaiDuiStatus(QStringLiteral("暂停"), id);
    EXPECT_EQ(entryValue(id, QStringLiteral("PDStatite")).toString(), QStringLiteral("暂停"));

    // A requeue returns the entry to 排队中 with hjstate 0 and no room (-1), but keeps its queue
    // number and remark.
    procedures->sp_RePaiDui(id);
    EXPECT_EQ(entryValue(id, QStringLiteral("PDStatite")).toString(), QStringLiteral("排队中"));
    EXPECT_EQ(entryValue(id, QStringLiteral("hjstate")).toInt(), 0);
    EXPECT_EQ(entryValue(id, QStringLiteral("lastRoomId")).toInt(), -1);
    EXPECT_EQ(entryValue(id, QStringLiteral("PaiDuiHao")).toString(), QStringLiteral("A周六"));
    EXPECT_EQ(entryValue(id, QStringLiteral("beizhu")).toString(), QStringLiteral("空腹"));

    procedures->sp_queue_ChangYouXianJI(QStringLiteral("憋尿"), id);
    EXPECT_EQ(entryValue(id, QStringLiteral("yxid")).toInt(), bladder);
    // The name after the first dash is the one looked up, so "改为-急诊" sets the emergency priority.
    // An unknown name throws Error and leaves the priority as it was.
    procedures->sp_queue_ChangYouXianJI(QStringLiteral("改为-急诊"), id);
    EXPECT_EQ(entryValue(id, QStringLiteral("yxid")).toInt(), emergency);
    EXPECT_THROW(procedures->sp_queue_ChangYouXianJI(QStringLiteral("特需"), id), Error);
    EXPECT_EQ(entryValue(id, QStringLiteral("yxid")).toInt(), emergency);
}

TEST_P(QueueTest, MenuOperationsSetQueueAndCallState)
{
    struct Case {
        EntryOperation operation;
        const char* state;
        int callState;
        int room;  // -2 stands for this room
    };
    // Every case starts from an entry that ownRoom is calling. Accept keeps the room with call
    // state 2, Pause keeps the room with 0, Delete sets call state 2 and room 0, and Requeue sets
    // 0 and room -1.
    const Case cases[] = {
        {EntryOperation::Accept, "受理", 2, -2},
        {EntryOperation::Pause, "暂停", 0, -2},
        {EntryOperation::Delete, "删除", 2, 0},
        {EntryOperation::Requeue, "排队中", 0, -1},
    };
    for (const Case& c : cases) {
        const int id = add(QStringLiteral("操作"), {{"roomid", ownRoom}, {"hjstate", 1}, {"lastRoomId", ownRoom}});
        ASSERT_TRUE(applyEntryOperation(*connection, c.operation, id, ownRoom).claimed);
        EXPECT_EQ(entryValue(id, QStringLiteral("PDStatite")).toString(), QString::fromUtf8(c.state));
        EXPECT_EQ(entryValue(id, QStringLiteral("hjstate")).toInt(), c.callState) << c.state;
        EXPECT_EQ(entryValue(id, QStringLiteral("lastRoomId")).toInt(), c.room == -2 ? ownRoom : c.room) << c.state;
        // The entries are cleared so each case starts from a single fresh row.
        Statement::run(*connection, QStringLiteral("delete from Queue_ZiDuiLie"));
    }

    // With an unknown room (-1), Accept is refused and leaves the entry waiting, while Requeue,
    // which needs no room, still succeeds.
    const int id = add(QStringLiteral("未知诊室"));
    EXPECT_FALSE(applyEntryOperation(*connection, EntryOperation::Accept, id, -1).claimed);
    EXPECT_EQ(entryValue(id, QStringLiteral("PDStatite")).toString(), QStringLiteral("排队中"));
    EXPECT_TRUE(applyEntryOperation(*connection, EntryOperation::Requeue, id, -1).claimed);

    // A remark frees a paused entry for every room; an empty one leaves it.
    ASSERT_TRUE(applyEntryOperation(*connection, EntryOperation::Pause, id, ownRoom).claimed);
    // A whitespace-only remark is refused and the entry stays paused. A real remark is stored and
    // puts the entry back to 排队中 with no room.
    EXPECT_FALSE(remarkEntry(*connection, id, QStringLiteral("  ")));
    EXPECT_EQ(entryValue(id, QStringLiteral("PDStatite")).toString(), QStringLiteral("暂停"));
    EXPECT_TRUE(remarkEntry(*connection, id, QStringLiteral("去缴费")));
    EXPECT_EQ(entryValue(id, QStringLiteral("PDStatite")).toString(), QStringLiteral("排队中"));
    EXPECT_EQ(entryValue(id, QStringLiteral("lastRoomId")).toInt(), -1);
    EXPECT_EQ(entryValue(id, QStringLiteral("beizhu")).toString(), QStringLiteral("去缴费"));
}

// A referral moves a called entry to the x-ray queue and the 憋尿 priority and sets zhuanZhenState
// to 1, keeping its queue number. setRemark then stores the remark and clears the room to -1.
TEST_P(QueueTest, ReferralKeepsTheNumberAndRemarkFreesTheEntry)
{
    const QueueEntryTable entries(*connection);
    const int id = add(QStringLiteral("吴七"), {{"yxid", normal}});
    entries.setCallState(id, CallState::Calling, ownRoom);
    entries.refer(id, xray, bladder);
    EXPECT_EQ(entryValue(id, QStringLiteral("dlid")).toInt(), xray);
    EXPECT_EQ(entryValue(id, QStringLiteral("yxid")).toInt(), bladder);
    EXPECT_EQ(entryValue(id, QStringLiteral("zhuanZhenState")).toInt(), 1);
    EXPECT_EQ(entryValue(id, QStringLiteral("PaiDuiHao")).toString(), QStringLiteral("A吴七"));

    entries.setRemark(id, QStringLiteral("稍后"));
    EXPECT_EQ(entryValue(id, QStringLiteral("beizhu")).toString(), QStringLiteral("稍后"));
    EXPECT_EQ(entryValue(id, QStringLiteral("lastRoomId")).toInt(), -1);
}

// stationRoom resolves a station name to its room. An unknown station, or a WorkRoom row pointing
// at a room id that does not exist (999), both give roomid -1.
TEST_P(QueueTest, StationRoomAndLookUps)
{
    const QueueRoomTable rooms(*connection);
    const TQeueRoom room = rooms.stationRoom(QStringLiteral("超声一室"));
    EXPECT_EQ(room.roomid, ownRoom);
    EXPECT_EQ(room.roomName, QStringLiteral("B超1"));
    EXPECT_EQ(room.dlid, ultrasound);
    EXPECT_EQ(rooms.stationRoom(QStringLiteral("放射一室")).roomid, -1);
    Statement::run(*connection, QStringLiteral("insert into WorkRoom (WorkRoomName, roomid) values ('断链', 999)"));
    EXPECT_EQ(rooms.stationRoom(QStringLiteral("断链")).roomid, -1);
    EXPECT_EQ(rooms.publicRoomId(), publicRoom);

    rooms.setStatus(QStringLiteral("B超1"), kRoomBusy);
    EXPECT_EQ(rooms.status(QStringLiteral("B超1")), kRoomBusy);
    // A room name that does not exist gives an empty status rather than a value.
    EXPECT_FALSE(rooms.status(QStringLiteral("不存在")));

    const QueueTable queues(*connection);
    EXPECT_EQ(queues.id(QStringLiteral("放射")), xray);
    // The "any queue" name kAnyQueue has no queue id, so the look-up gives -1.
    EXPECT_EQ(queues.id(kAnyQueue), -1);
    EXPECT_EQ(queues.defaultPriority(QStringLiteral("放射")), bladder);
    EXPECT_EQ(QueuePriorityTable(*connection).name(bladder), QStringLiteral("憋尿"));
}

// The phrases come back ordered by their number as an integer: 1, 9 and 10, then the non-numeric 甲
// last. The whitespace-only phrase is left out, and 九, stored under both 9 and 11, is listed once.
// remove works by text and drops 九 entirely.
TEST_P(QueueTest, RemarkPhrasesInNumberOrder)
{
    const RemarkPhraseTable phrases(*connection);
    phrases.add(QStringLiteral("10"), QStringLiteral("十"));
    phrases.add(QStringLiteral("9"), QStringLiteral("九"));
    phrases.add(QStringLiteral("甲"), QStringLiteral("无号"));
    phrases.add(QStringLiteral("1"), QStringLiteral("一"));
    phrases.add(QStringLiteral("2"), QStringLiteral("  "));
    phrases.add(QStringLiteral("11"), QStringLiteral("九"));
    EXPECT_EQ(phrases.phrases(),
        (QStringList {QStringLiteral("一"), QStringLiteral("九"), QStringLiteral("十"), QStringLiteral("无号")}));
    phrases.remove(QStringLiteral("九"));
    EXPECT_EQ(phrases.phrases(), (QStringList {QStringLiteral("一"), QStringLiteral("十"), QStringLiteral("无号")}));
}

// Seeding does nothing and returns false while the queue tables hold rows, so no room for "超声三室"
// appears.
TEST_P(QueueTest, SeedingFillsOnlyEmptyQueueTables)
{
    EXPECT_FALSE(seedEmptyQueueTables(*connection, QStringLiteral("超声三室")));
    EXPECT_EQ(QueueRoomTable(*connection).stationRoom(QStringLiteral("超声三室")).roomid, -1);
    for (const char* table : {"WorkRoom", "Queue_Room", "queue_DuiLie", "Queue_YouXianJi"})
        Statement::run(*connection, QStringLiteral("delete from %1").arg(QString::fromLatin1(table)));

    // Once WorkRoom, Queue_Room, queue_DuiLie and Queue_YouXianJi are empty, seeding creates a
    // room named after the station plus a public room. It also creates priorities with 急诊 9 and 普通
    // 0 and four queues in the order shown, where 憋尿's default priority is 憋尿 and the station room
    // is placed in the 普通 queue.
    EXPECT_TRUE(seedEmptyQueueTables(*connection, QStringLiteral("超声三室")));
    const QueueRoomTable rooms(*connection);
    const TQeueRoom room = rooms.stationRoom(QStringLiteral("超声三室"));
    EXPECT_NE(room.roomid, -1);
    EXPECT_EQ(room.roomName, QStringLiteral("超声三室"));
    EXPECT_NE(rooms.publicRoomId(), -1);
    const QueuePriorityTable priorities(*connection);
    EXPECT_EQ(priorities.value(kEmergencyPriority), 9);
    EXPECT_EQ(priorities.value(QStringLiteral("普通")), 0);
    const QueueTable queues(*connection);
    EXPECT_EQ(queues.names(),
        (QStringList {QStringLiteral("普通"), QStringLiteral("急诊"), QStringLiteral("预约"), QStringLiteral("憋尿")}));
    EXPECT_EQ(priorities.name(*queues.defaultPriority(QStringLiteral("憋尿"))), QStringLiteral("憋尿"));
    EXPECT_EQ(room.dlid, queues.id(QStringLiteral("普通")));
}

// Two rooms on their own connections call, then accept, the same entries at
// once: each entry has exactly one winner and one examination.
TEST_P(QueueTest, RacingRoomsClaimEachEntryOnce)
{
    // Two writers at once need a server, so the race runs only on PostgreSQL.
    if (GetParam() != DatabaseEngine::PostgreSql)
        GTEST_SKIP() << "two writers at once need a server";
    // All 300 entries wait in the public room, so either racing room may claim each one.
    constexpr int kEntries = 300;
    QList<int> ids;
    for (int i = 0; i < kEntries; ++i)
        ids << add(QString::number(i), {{"roomid", publicRoom}});

    // Both threads try every id, each on its own named connection: side 0 as ownRoom and side 1 as
    // otherRoom. The summed wins equal kEntries only if each entry was won once overall, and the
    // holder check below confirms that one of the two rooms kept each entry.
    auto race = [&](auto attempt) {
        std::atomic<int> wins[2] = {0, 0};
        auto run = [&](int side) {
            const auto own = database->connect(QStringLiteral("racer%1").arg(side));
            const int room = side == 0 ? ownRoom : otherRoom;
            for (int id : ids) {
                if (attempt(*own, id, room, side))
                    ++wins[side];
            }
        };
        std::thread first(run, 0);
        std::thread second(run, 1);
        first.join();
        second.join();
        return wins[0] + wins[1];
    };

    EXPECT_EQ(
        race([](const Connection& c, int id, int room, int) { return QueueEntryTable(c).claimCall(id, room).claimed; }),
        kEntries);
    for (int id : ids) {
        const int holder = entryValue(id, QStringLiteral("lastRoomId")).toInt();
        EXPECT_TRUE(holder == ownRoom || holder == otherRoom);
        // Free the entry again for the arrival race.
        QueueEntryTable(*connection).setCallState(id, CallState::Waiting, -1);
    }

    EXPECT_EQ(race([](const Connection& c, int id, int room, int side) {
        ExaminationFromEntry e;
        e.entryId = id;
        // The accession number differs per side and entry so that two rows could be inserted
        // without clashing. Exactly kEntries rows with kEntries distinct names (the names are the
        // distinct numbers 0 to 299) shows each entry became one examination.
        e.accessionNumber = QStringLiteral("R%1-%2").arg(side).arg(id);
        return acceptArrival(c, room, e).claimed;
    }),
        kEntries);
    Statement count(*connection, QStringLiteral("select count(*), count(distinct name) from patient"));
    count.exec();
    ASSERT_TRUE(count.next());
    EXPECT_EQ(count.value(0).toInt(), kEntries);
    EXPECT_EQ(count.value(1).toInt(), kEntries);
}

INSTANTIATE_TEST_SUITE_P(Engines, QueueTest, ::testing::ValuesIn(test::testEngines()),
    [](const auto& info) { return test::engineName(info.param); });

// Only the text after the first dash is looked up, so "a-b-c" gives "b-c", and a name without a
// dash is used whole.
TEST(QueuePriorityName, TheLookedUpPartFollowsTheFirstDash)
{
    EXPECT_EQ(priorityLookupName(QStringLiteral("憋尿")), QStringLiteral("憋尿"));
    EXPECT_EQ(priorityLookupName(QStringLiteral("改为-憋尿")), QStringLiteral("憋尿"));
    EXPECT_EQ(priorityLookupName(QStringLiteral("a-b-c")), QStringLiteral("b-c"));
}

}  // namespace
}  // namespace rezori
