/*
 * Runs ExaminationRecord against each test database engine, through Station objects that pair a
 * room and a user with their own connection, configuration and recording view. The record creates,
 * opens, holds and saves examination rows. The view stands in for the user: it stores the fields
 * shown, the messages told, and the answers given to leave or limit questions. The tests check
 * numbering and its per-station counter, image folder allocation, holds between stations, refused
 * saves and what they leave untouched, capture and write targets, and deletion of empty
 * examinations.
 */
#include "PatientStatementCount.h"
#include "RecordFixture.h"

#include "core/Error.h"
#include "core/config/CoreKeys.h"
#include "core/database/Statement.h"
#include "record/EmptyExaminations.h"
#include "record/ExaminationFolders.h"
#include "record/ImageSubPath.h"
#include "record/PatientTable.h"
#include "record/RecordKeys.h"
#include "TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QSet>
#include <thread>

namespace rezori {
namespace {

using test::ScratchDatabase;
using test::Station;

// A fresh scratch database for each test and engine, with one station in 超声一室 logged in as 张医生;
// later stations share the same database.
class ExaminationRecordTest : public ::testing::TestWithParam<DatabaseEngine> {
protected:
    void SetUp() override
    {
        database = std::make_unique<ScratchDatabase>(GetParam());
        station = std::make_unique<Station>(*database, QStringLiteral("超声一室"), QStringLiteral("张医生"));
    }

    // Dereferences the loaded row, so the id must exist.
    QSqlRecord row(int id) { return *PatientTable(station->connection()).loadById(id); }

    // On failure, the messages the view was told are printed. The id returned is that of the
    // examination the record now holds.
    int createExamination()
    {
        EXPECT_TRUE(station->record().createExamination(ExaminationRecord::NewExamination::CaptureAndWrite))
            << station->view().told.join(QLatin1Char('|')).toStdString();
        return station->record().examination().id;
    }

    std::unique_ptr<ScratchDatabase> database;
    std::unique_ptr<Station> station;
};

TEST_P(ExaminationRecordTest, ANewExaminationIsHeldNumberedAndItsCounterStoredAtOnce)
{
    const int id = createExamination();
    const QSqlRecord created = row(id);
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // On a fresh database the first number is cs-, today's date and a counter of 1; the counter
    // then stored in config.xml is 1 too.
    EXPECT_EQ(created.value(QStringLiteral("csid")).toString(), QStringLiteral("cs-") + today + QStringLiteral("-1"));
    EXPECT_EQ(created.value(QStringLiteral("name")).toString(), QStringLiteral("未命名"));
    // The new row is held (lock set) by this user and room, and both of its room status flags are
    // set, before any save.
    EXPECT_TRUE(created.value(QStringLiteral("lock")).toBool());
    EXPECT_EQ(created.value(QStringLiteral("DOCuser")).toString(), QStringLiteral("张医生"));
    EXPECT_EQ(created.value(QStringLiteral("LastEditRoom")).toString(), QStringLiteral("超声一室"));
    EXPECT_EQ(created.value(QStringLiteral("capReportstatus")).toInt(), 1);
    EXPECT_EQ(created.value(QStringLiteral("WeriteReportStatus")).toInt(), 1);
    EXPECT_TRUE(QDir(station->record().examination().imageFolder).exists());
    EXPECT_TRUE(station->record().examination().imageFolder.startsWith(station->folder() + QStringLiteral("/images/cs/")));
    EXPECT_EQ(station->view().shown.number, created.value(QStringLiteral("csid")).toString());
    EXPECT_TRUE(station->record().examination().clean);

    TSystemParams stored(station->folder() + QStringLiteral("/config.xml"));
    EXPECT_EQ(readInteger(stored, keys::NumberCounter), 1);
}

TEST_P(ExaminationRecordTest, ANumberInUseGetsTheTimeSuffix)
{
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    NewExaminationRow existing;
    existing.csid = QStringLiteral("cs-") + today + QStringLiteral("-1");
    existing.name = QStringLiteral("另一个站点的病例");
    PatientTable(station->connection()).insert(existing);

    const int id = createExamination();
    const QString number = row(id).value(QStringLiteral("csid")).toString();
    // The counter again gives cs-<today>-1, which another row already has, so an underscore and
    // six more characters are appended: 7 characters beyond the taken number.
    EXPECT_TRUE(number.startsWith(existing.csid + QLatin1Char('_'))) << number.toStdString();
    EXPECT_EQ(number.size(), existing.csid.size() + 7);
}

TEST_P(ExaminationRecordTest, StationsAllocatingAtTheSameTimeNeverShareANumber)
{
    // Two stations with their own counters, both starting from 0, on two threads.
    constexpr int kEach = 8;
    // Only successes are counted here; each entry is the word ok, not the number drawn.
    QList<QString> numbers[2];
    std::thread stations[2];
    for (int s = 0; s < 2; ++s) {
        stations[s] = std::thread([&, s] {
            // Each thread has its own station and counter, both starting at 0, so both draw the
            // same counter values and only the check against stored rows keeps the numbers apart.
            Station own(*database, QStringLiteral("超声%1室").arg(s + 2), QStringLiteral("医生%1").arg(s));
            for (int i = 0; i < kEach; ++i) {
                if (own.record().createExamination(ExaminationRecord::NewExamination::CaptureOnly))
                    numbers[s] << QStringLiteral("ok");
            }
        });
    }
    for (std::thread& thread : stations)
        thread.join();
    EXPECT_EQ(numbers[0].size() + numbers[1].size(), 2 * kEach);
    Statement all(station->connection(), QStringLiteral("select csid from patient"));
    all.exec();
    QSet<QString> distinct;
    int rows = 0;
    while (all.next()) {
        distinct << all.value(0).toString();
        ++rows;
    }
    // 16 rows in all shows the fixture's station created none, and 16 distinct csids shows that no
    // number was shared.
    EXPECT_EQ(rows, 2 * kEach);
    EXPECT_EQ(distinct.size(), rows);
}

// Two examinations made in the same second drew the same random number and
// shared one image folder: the second one's report pictures replaced the
// first one's. A drawn sub-path that a row stores (bare or after the server
// root) or whose folder exists is drawn again.
TEST_P(ExaminationRecordTest, ANewImageSubPathIsNeverInUse)
{
    const QDateTime second(QDate(2026, 12, 14), QTime(11, 23, 44));
    // Every draw uses the same second, so sub-paths differ only by the random number.
    const auto subPath = [&](int random) { return imageSubPath(QStringLiteral("cs"), second, random); };
    const PatientTable table(station->connection());
    NewExaminationRow row;
    row.name = QStringLiteral("王五");
    row.examinationDate = second;
    row.csid = QStringLiteral("cs-a");
    row.imagePath = subPath(4439);
    table.insert(row);
    row.csid = QStringLiteral("cs-b");
    // Stored after the server image root, it must still count as in use.
    row.imagePath = station->savePath().serverImageRoot + subPath(17);
    table.insert(row);
    const TSavePath& roots = station->savePath();
    // A folder with no row for it also makes its sub-path taken.
    ASSERT_TRUE(QDir().mkpath(ExaminationFolders::of(station->paths(), roots, subPath(250), {}, false).image));

    std::vector<int> draws {4439, 17, 250, 9998};
    // Hands out the listed values in order, one per call.
    const auto drawn = [&draws] {
        const int next = draws.front();
        draws.erase(draws.begin());
        return next;
    };
    // 4439, 17 and 250 are each rejected for a different reason, so the fourth draw, 9998, is the
    // one returned.
    EXPECT_EQ(newImageSubPath(station->connection(), station->paths(), roots, QStringLiteral("cs"), second, drawn),
        subPath(9998));
    // A drawer that keeps returning a used number ends in an Error.
    EXPECT_THROW(
        newImageSubPath(station->connection(), station->paths(), roots, QStringLiteral("cs"), second, [] { return 4439; }),
        Error);
}

TEST_P(ExaminationRecordTest, EditsSurviveSaveAndReopen)
{
    const int id = createExamination();
    PatientFields fields = station->view().shown;
    fields.name = QStringLiteral("王五");
    fields.sex = QStringLiteral("男");
    fields.age = QStringLiteral("45");
    // Index 1 with 住院号 stores the patient number in zhuyuannum, and menzhennum gets a single
    // space.
    fields.numberKindIndex = 1;
    fields.numberKind = QStringLiteral("住院号");
    fields.patientNumber = QStringLiteral("123");
    fields.department = QStringLiteral("内科");
    fields.requestingDoctor = QStringLiteral("李医生");
    fields.fee = QStringLiteral("120.5");
    fields.partCount = QStringLiteral("2");
    station->view().shown = fields;
    station->view().report.reportTexts.findings = QStringLiteral("肝脏大小正常");
    // The edits are marked as changes before saving.
    station->record().markChanged();
    ASSERT_TRUE(station->record().save().saved()) << station->view().told.join(QLatin1Char('|')).toStdString();

    const QSqlRecord saved = row(id);
    EXPECT_EQ(saved.value(QStringLiteral("zhuyuannum")).toString(), QStringLiteral("123"));
    EXPECT_EQ(saved.value(QStringLiteral("menzhennum")).toString(), QStringLiteral(" "));
    EXPECT_EQ(saved.value(QStringLiteral("DocGH")).toString(), QStringLiteral("1001"));
    EXPECT_EQ(saved.value(QStringLiteral("jinchasuojian")).toString(), QStringLiteral("肝脏大小正常"));
    // A bed number never entered is stored as null, not as an empty string.
    EXPECT_TRUE(saved.value(QStringLiteral("bednum")).isNull());

    // The department and doctor pair is remembered for the choice lists.
    Statement pair(station->connection(), QStringLiteral("select count(*) from shenqingdoc where 科室名称 = :d and 姓名 = :n"));
    pair.bind(QStringLiteral(":d"), QStringLiteral("内科")).bind(QStringLiteral(":n"), QStringLiteral("李医生")).exec();
    ASSERT_TRUE(pair.next());
    EXPECT_EQ(pair.value(0).toInt(), 1);

    // Clearing the shown fields first proves openForWork reloads them from the row.
    station->view().shown = PatientFields();
    ASSERT_TRUE(station->record().openForWork(id));
    const PatientFields reopened = station->view().shown;
    EXPECT_EQ(reopened.name, QStringLiteral("王五"));
    EXPECT_EQ(reopened.numberKind, QStringLiteral("住院号"));
    EXPECT_EQ(reopened.patientNumber, QStringLiteral("123"));
    EXPECT_EQ(reopened.fee, QStringLiteral("120.5"));
    EXPECT_EQ(station->view().report.reportTexts.findings, QStringLiteral("肝脏大小正常"));
}

TEST_P(ExaminationRecordTest, RefusedSavesLeaveRowAndFilesAsTheyWere)
{
    const int id = createExamination();
    const QString folder = station->record().examination().imageFolder;
    // Each attempt clears the messages, puts a name in the fields that must not reach the row,
    // runs the case's setup and saves.
    auto attempt = [&](auto prepare) {
        station->view().told.clear();
        PatientFields fields = station->view().shown;
        fields.name = QStringLiteral("不该写入");
        station->view().shown = fields;
        prepare();
        return station->record().save();
    };
    // A refused save leaves the placeholder name in the row and writes no report picture.
    auto unchanged = [&] {
        EXPECT_EQ(row(id).value(QStringLiteral("name")).toString(), QStringLiteral("未命名"));
        EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/rpt1.jpg")));
    };

    // A gap among the report images.
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // Pictures 0 and 2 are set but 1 is empty; the message counts from 1, so it names [2].
    SaveResult result = attempt([&] {
        station->view().report.pictures[0] = picture;
        station->view().report.pictures[2] = picture;
    });
    EXPECT_EQ(result.outcome, SaveOutcome::Refused);
    EXPECT_TRUE(station->view().told.contains(QStringLiteral("报告图片[2]为空,请重新选择要打印的图片,尽量不要为空!")));
    unchanged();
    // Cleared so the gap does not refuse the later cases.
    station->view().report.pictures = {};

    // Held by another user.
    PatientTable(station->connection()).releaseAnyHold(id);
    ASSERT_TRUE(PatientTable(station->connection()).hold(id, Holder{QStringLiteral("另一位医生"), QStringLiteral("超声二室")}));
    result = attempt([] {});
    EXPECT_EQ(result.outcome, SaveOutcome::Refused);
    EXPECT_TRUE(station->view().told.contains(QStringLiteral("当前病人已被其它用户打开，当前编辑内容不允许被保存!")));
    unchanged();
    PatientTable(station->connection()).releaseAnyHold(id);
    // The hold goes back to this station, so the next case is refused only for its part count.
    PatientTable(station->connection()).hold(id, Holder{QStringLiteral("张医生"), QStringLiteral("超声一室")});

    // A part count that is not a number.
    result = attempt([&] { station->view().shown.partCount = QStringLiteral("两个"); });
    EXPECT_EQ(result.outcome, SaveOutcome::Refused);
    unchanged();
}

TEST_P(ExaminationRecordTest, AReleasedReportBeyondTheTimeLimitAsksFirst)
{
    const int id = createExamination();
    // The edit limit after a report is released only applies with this right set and no exception
    // granted.
    station->login().B_DisablReportAfterPrint = true;
    station->login().exceptionGranted = false;
    auto releasedMinutesAgo = [&](int minutes) {
        Statement(station->connection(), QStringLiteral("update patient set ReportState = :released, baogaoriqi = :date where id = :id"))
            .bind(QStringLiteral(":released"), true)
            .bindDateTime(QStringLiteral(":date"), QDateTime::currentDateTime().addSecs(-60 * minutes - 5))
            .bind(QStringLiteral(":id"), id)
            .exec();
    };
    releasedMinutesAgo(121);
    station->view().continueBeyondLimit = false;
    // At 121 minutes the user is asked once, and answering no refuses the save.
    EXPECT_EQ(station->record().save().outcome, SaveOutcome::Refused);
    EXPECT_EQ(station->view().limitQuestions, 1);

    releasedMinutesAgo(119);
    // At 119 minutes the save goes ahead without asking, so the question count stays 1.
    EXPECT_EQ(station->record().save().outcome, SaveOutcome::Saved) << station->view().told.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(station->view().limitQuestions, 1);
}

TEST_P(ExaminationRecordTest, ASecondSaveOfAnUnnamedExaminationIsRefusedWithForceAutoSave)
{
    createExamination();
    writeBool(station->params(), keys::ForceAutoSave, true);
    station->view().shown.patientNumber = QStringLiteral("M1");
    // With ForceAutoSave set, the first save of an examination still named 未命名 goes through and
    // the second is refused with a message naming the cause.
    EXPECT_EQ(station->record().save().outcome, SaveOutcome::Saved);
    EXPECT_EQ(station->record().save().outcome, SaveOutcome::Refused);
    EXPECT_TRUE(station->view().told.last().contains(QStringLiteral("因患者姓名=\"未命名\"")));
}

TEST_P(ExaminationRecordTest, ANumberIsOnlyRenamedToOneNoOtherRowHas)
{
    createExamination();
    const QString first = station->view().shown.number;
    station->record().createExamination(ExaminationRecord::NewExamination::CaptureAndWrite);
    const int second = station->record().examination().id;
    station->view().shown.number = first;
    // Renaming to a number another row holds is refused, and the second row keeps its own number.
    EXPECT_EQ(station->record().save().outcome, SaveOutcome::Refused);
    EXPECT_NE(row(second).value(QStringLiteral("csid")).toString(), first);
}

TEST_P(ExaminationRecordTest, AnotherStationSeesTheExaminationHeldAndCannotOverwriteIt)
{
    const int id = createExamination();
    Station other(*database, QStringLiteral("超声二室"), QStringLiteral("李医生"));
    other.login().B_EditOtherReport = true;
    const QDateTime lastEditBefore = readDateTime(row(id).value(QStringLiteral("LastEditDate")));
    ASSERT_TRUE(other.record().openForWork(id));
    // Without the hold, this station only views: the holder is named, the examination is read
    // only, and opening changes neither the last edit room nor its date.
    EXPECT_EQ(other.record().heldByOther(), QStringLiteral("张医生"));
    EXPECT_TRUE(other.record().examination().readOnly);
    // Only viewing: the room marks and the last edit stay with the first station.
    EXPECT_EQ(row(id).value(QStringLiteral("LastEditRoom")).toString(), QStringLiteral("超声一室"));
    EXPECT_EQ(readDateTime(row(id).value(QStringLiteral("LastEditDate"))), lastEditBefore);

    other.view().shown.name = QStringLiteral("覆盖");
    // A read-only save is refused and the name in the row stays the placeholder.
    EXPECT_EQ(other.record().save().outcome, SaveOutcome::Refused);
    EXPECT_EQ(row(id).value(QStringLiteral("name")).toString(), QStringLiteral("未命名"));

    // A hold left behind is released by an administrator.
    other.login().B_SysSetup = false;
    // Releasing another user's hold needs B_SysSetup; once released, the hold passes to this
    // station's user.
    EXPECT_FALSE(other.record().releaseStaleHold());
    other.login().B_SysSetup = true;
    EXPECT_TRUE(other.record().releaseStaleHold());
    EXPECT_EQ(row(id).value(QStringLiteral("DOCuser")).toString(), QStringLiteral("李医生"));
}

TEST_P(ExaminationRecordTest, RoomTargetsFollowTheNewestExaminationAndStayInTheirRoom)
{
    const int first = createExamination();
    Station other(*database, QStringLiteral("超声二室"), QStringLiteral("李医生"));
    ASSERT_TRUE(other.record().createExamination(ExaminationRecord::NewExamination::CaptureAndWrite));
    const int otherRooms = other.record().examination().id;
    // Discard lets the next createExamination drop the first examination without asking.
    station->view().leaveChoice = RecordView::LeaveChoice::Discard;
    const int second = createExamination();

    EXPECT_EQ(station->record().captureTarget()->id, second);
    EXPECT_EQ(station->record().writeTarget()->id, second);
    // A newer examination in the same room takes both targets and clears the older one's capture
    // status to 0, while another room's target does not move.
    EXPECT_EQ(row(first).value(QStringLiteral("capReportstatus")).toInt(), 0);
    EXPECT_EQ(other.record().captureTarget()->id, otherRooms);

    // Neither leaves the targets as they were, and Capture moves only the capture target.
    station->record().applyTargetCommand(ExaminationRecord::TargetCommand::Neither, first);
    EXPECT_EQ(station->record().captureTarget()->id, second);
    station->record().applyTargetCommand(ExaminationRecord::TargetCommand::Capture, first);
    EXPECT_EQ(station->record().captureTarget()->id, first);
    EXPECT_EQ(station->record().writeTarget()->id, second);
}

TEST_P(ExaminationRecordTest, LeavingAnUnsavedExaminationAsksAndCancelKeepsIt)
{
    const int first = createExamination();
    station->record().markChanged();
    station->view().leaveChoice = RecordView::LeaveChoice::Cancel;
    // Cancel keeps the unsaved examination open, while Discard goes on and releases the hold on
    // it.
    EXPECT_FALSE(station->record().createExamination(ExaminationRecord::NewExamination::CaptureAndWrite));
    EXPECT_EQ(station->record().examination().id, first);
    station->view().leaveChoice = RecordView::LeaveChoice::Discard;
    EXPECT_TRUE(station->record().createExamination(ExaminationRecord::NewExamination::CaptureAndWrite));
    EXPECT_FALSE(row(first).value(QStringLiteral("lock")).toBool());
}

TEST_P(ExaminationRecordTest, OnlyThisRoomsEmptyExaminationsOfTodayAreDeleted)
{
    PatientTable table(station->connection());
    const QDateTime now = QDateTime::currentDateTime();
    struct Row {
        const char* csid;
        const char* name;
        const char* room;
        int daysAgo;
        bool printed;
        bool held;
        bool findings;
        bool image;
        bool deleted;
    };
    // Only e1 and e2 are deleted: today, this room, placeholder or empty name, not printed, not
    // held, no findings, no image file. Each other row breaks exactly one of these.
    const Row rows[] = {
        {"e1", "未命名", "超声一室", 0, false, false, false, false, true},
        {"e2", "", "超声一室", 0, false, false, false, false, true},
        {"e3", "未命名", "超声二室", 0, false, false, false, false, false},
        {"e4", "未命名", "超声一室", 1, false, false, false, false, false},
        {"e5", "张三", "超声一室", 0, false, false, false, false, false},
        {"e6", "未命名", "超声一室", 0, true, false, false, false, false},
        {"e7", "未命名", "超声一室", 0, false, true, false, false, false},
        {"e8", "未命名", "超声一室", 0, false, false, true, false, false},
        {"e9", "未命名", "超声一室", 0, false, false, false, true, false},
    };
    for (const Row& r : rows) {
        NewExaminationRow row;
        row.csid = QString::fromLatin1(r.csid);
        row.name = QString::fromUtf8(r.name);
        row.workRoomName = QString::fromUtf8(r.room);
        row.examinationDate = now.addDays(-r.daysAgo);
        // Stored with backslashes; the image file written for e9 lands in the matching folder
        // below images, and that file alone keeps e9.
        row.imagePath = QStringLiteral("\\cs\\") + row.csid;
        const int id = table.insert(row);
        Statement(station->connection(), QStringLiteral("update patient set PrintedCount = :printed, jinchasuojian = :findings where id = :id"))
            .bind(QStringLiteral(":printed"), r.printed ? 1 : 0)
            .bind(QStringLiteral(":findings"), r.findings ? QStringLiteral("有所见") : QString())
            .bind(QStringLiteral(":id"), id)
            .exec();
        if (r.held)
            table.hold(id, Holder{QStringLiteral("某医生"), QStringLiteral("超声二室")});
        if (r.image)
            test::writeFile(station->folder() + QStringLiteral("/images/cs/") + row.csid + QStringLiteral("/C1.JPG"), "jpeg");
    }
    const int deleted = EmptyExaminations(station->connection(), station->paths(), station->savePath())
                            .deleteFrom(QStringLiteral("超声一室"), DayRange::of(now.date(), now.date()));
    EXPECT_EQ(deleted, 2);
    for (const Row& r : rows)
        EXPECT_EQ(table.loadByNumber(QString::fromLatin1(r.csid)).has_value(), !r.deleted) << r.csid;
}

TEST_P(ExaminationRecordTest, TheSameAccountInTwoRoomsCannotBothEditOneExamination)
{
    const int id = createExamination();
    Station other(*database, QStringLiteral("超声二室"), QStringLiteral("张医生"));
    ASSERT_TRUE(other.record().openForWork(id));
    EXPECT_TRUE(other.record().examination().readOnly);
    // The same account in another room is named together with the holding room, and that station
    // may only view.
    EXPECT_EQ(other.record().heldByOther(), QStringLiteral("张医生 (超声一室)"));
    other.view().shown.name = QStringLiteral("二室写的");
    EXPECT_EQ(other.record().save().outcome, SaveOutcome::Refused);
    EXPECT_EQ(row(id).value(QStringLiteral("name")).toString(), QStringLiteral("未命名"));

    station->view().shown.name = QStringLiteral("一室写的");
    EXPECT_EQ(station->record().save().outcome, SaveOutcome::Saved);
    EXPECT_EQ(row(id).value(QStringLiteral("name")).toString(), QStringLiteral("一室写的"));
    // The holding station saves normally and does not see its own hold as another's.
    EXPECT_FALSE(station->record().heldByOther());
}

TEST_P(ExaminationRecordTest, ASaveReadsTheRowOnceAndWritesItOnce)
{
    createExamination();
    station->view().shown.name = QStringLiteral("王五");
    station->view().report.reportTexts.findings = QStringLiteral("肝脏大小正常");
    writeBool(station->params(), keys::HintScanRequestForm, true);
    test::PatientStatementCount count(station->connection());
    // Statements are counted only on SQLite; other engines skip.
    if (!count.active())
        GTEST_SKIP() << "statements are counted on SQLite";
    ASSERT_EQ(station->record().save().outcome, SaveOutcome::Saved);
    // Even with the request form hint on, a save reads the patient row once and writes it once.
    EXPECT_EQ(count.reads, 1);
    EXPECT_EQ(count.writes, 1);
}

TEST_P(ExaminationRecordTest, ARefusedSaveGivesNoFolderAndAsksNothing)
{
    const int id = createExamination();
    Statement(station->connection(), QStringLiteral("update patient set imagepath = :empty where id = :id"))
        .bind(QStringLiteral(":empty"), QString())
        .bind(QStringLiteral(":id"), id)
        .exec();
    ASSERT_TRUE(station->record().openForWork(id));
    writeBool(station->params(), keys::HintScanRequestForm, true);
    // Counts every folder below images, at any depth.
    auto folderCount = [&] {
        int folders = 0;
        for (QDirIterator it(station->folder() + QStringLiteral("/images"), QDir::Dirs | QDir::NoDotAndDotDot,
                 QDirIterator::Subdirectories);
             it.hasNext(); it.next())
            ++folders;
        return folders;
    };
    const int foldersBefore = folderCount();

    station->login().B_EditReport = false;
    // Without B_EditReport the save is refused before any folder is made or question asked, and
    // imagepath stays empty.
    EXPECT_EQ(station->record().save().outcome, SaveOutcome::Refused);
    EXPECT_EQ(station->view().requestFormQuestions, 0);
    EXPECT_TRUE(row(id).value(QStringLiteral("imagepath")).toString().isEmpty());
    EXPECT_EQ(folderCount(), foldersBefore);

    station->login().B_EditReport = true;
    // With the right restored, the save creates the folder, asks the request form question once
    // and stores the sub-path.
    EXPECT_EQ(station->record().save().outcome, SaveOutcome::Saved);
    EXPECT_EQ(station->view().requestFormQuestions, 1);
    const QString stored = row(id).value(QStringLiteral("imagepath")).toString();
    EXPECT_FALSE(stored.isEmpty());
    EXPECT_EQ(stored, station->record().examination().imageSubPath);
    EXPECT_TRUE(QDir(station->record().examination().imageFolder).exists());
    EXPECT_FALSE(row(id).value(QStringLiteral("SQDScaned")).toBool());
    // The scanned flag is written as false, not left null.
    EXPECT_FALSE(row(id).value(QStringLiteral("SQDScaned")).isNull());
}

// A row whose imagepath names no folder below the image root (empty, ".",
// "..") never sends its captures into the root among other patients'
// images: it gets a folder of its own when opened, and the save stores it.
TEST_P(ExaminationRecordTest, AnExaminationWithoutAnImageFolderGetsItsOwnWhenOpened)
{
    const QString root = QDir::cleanPath(station->folder() + QStringLiteral("/images"));
    // Empty, "." and "\.." each name no folder below the image root.
    for (const QString& stored : {QString(), QStringLiteral("."), QStringLiteral("\\..")}) {
        const int id = createExamination();
        Statement(station->connection(), QStringLiteral("update patient set imagepath = :path where id = :id"))
            .bind(QStringLiteral(":path"), stored)
            .bind(QStringLiteral(":id"), id)
            .exec();
        ASSERT_TRUE(station->record().openForWork(id));
        const QString folder = QDir::cleanPath(station->record().examination().imageFolder);
        // Opening gives a folder strictly below the root, never the root itself.
        EXPECT_TRUE(folder.startsWith(root + u'/')) << folder.toStdString();

        ASSERT_EQ(station->record().save().outcome, SaveOutcome::Saved);
        EXPECT_EQ(row(id).value(QStringLiteral("imagepath")).toString(), station->record().examination().imageSubPath);
        EXPECT_TRUE(QDir(folder).exists());
    }
}

TEST_P(ExaminationRecordTest, PicturesThatCouldNotBeWrittenAreToldAfterTheRowIsSaved)
{
    const int id = createExamination();
    const QString folder = station->record().examination().imageFolder;
    // A folder where the first report picture should go makes its write fail.
    ASSERT_TRUE(QDir(folder).mkpath(QStringLiteral("rpt1.jpg")));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    station->view().report.pictures[0] = picture;
    station->view().shown.name = QStringLiteral("王五");
    station->view().told.clear();

    const SaveResult result = station->record().save();
    // The row is still saved; the outcome is both saved and unfinished, and the user is told
    // exactly once.
    EXPECT_EQ(result.outcome, SaveOutcome::SavedWithoutPictures);
    EXPECT_TRUE(result.saved());
    EXPECT_TRUE(result.unfinished());
    EXPECT_EQ(row(id).value(QStringLiteral("name")).toString(), QStringLiteral("王五"));
    ASSERT_EQ(station->view().told.size(), 1);
    EXPECT_TRUE(station->view().told[0].startsWith(QStringLiteral("病例已保存，但报告图片没有写入")))
        << station->view().told[0].toStdString();

    // Leaving waits until the pictures are written.
    station->record().markChanged();
    station->view().leaveChoice = RecordView::LeaveChoice::Save;
    // Even with the Save choice, a new examination is not created while the pictures remain
    // unwritten, so the examination stays open.
    EXPECT_FALSE(station->record().createExamination(ExaminationRecord::NewExamination::CaptureAndWrite));
    EXPECT_EQ(station->record().examination().id, id);
}

// Each engine runs under its own name, so results show which engine failed.
INSTANTIATE_TEST_SUITE_P(Engines, ExaminationRecordTest, ::testing::ValuesIn(test::testEngines()),
    [](const ::testing::TestParamInfo<DatabaseEngine>& info) { return test::engineName(info.param); });

}  // namespace
}  // namespace rezori
