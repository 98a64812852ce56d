/*
 * Runs the admin command-line program as a child process against a scratch database of each engine
 * under test, and checks its exit codes, its output text and the rows it leaves behind. Before
 * each test the fixture creates a scratch database and writes that database's data-link file into
 * a temporary station folder. run() starts the program with the test's arguments plus that folder,
 * feeds optional standard input, and collects the exit code and both output streams. The tests
 * expect exit code 0 for success, 1 when check-db or init-db finds problems, 2 for usage errors or
 * refused input, and 3 when the connection cannot be made. Most tests run init-db first, then open
 * their own connection through the scratch database to seed or inspect rows between runs.
 */
#include "TestDatabases.h"

#include "core/Error.h"
#include "core/database/Connection.h"
#include "core/database/Statement.h"
#include "core/database/StorageRoots.h"
#include "core/users/PasswordHash.h"
#include "core/users/UserDirectory.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace rezori {
namespace {

// Result of one run: the exit code and the standard output followed by standard error, so a test
// can search both streams with one contains().
struct AdminRun {
    int exitCode;
    QString output;
};

// Runs rezori-admin as a site's script would, with the scratch database's data-link file.
class AdminToolTest : public ::testing::TestWithParam<DatabaseEngine> {
protected:
    // The scratch database is created for this test's engine parameter before its link is written,
    // because writeDataLink reads scratch->link().
    void SetUp() override
    {
        scratch = std::make_unique<test::ScratchDatabase>(GetParam());
        linkFile = station.filePath(QStringLiteral("site.udl"));
        writeDataLink(linkFile, scratch->link());
    }

    // --station is always appended after the caller's arguments, so every run resolves the station
    // folder to the fixture's temporary directory.
    AdminRun run(const QStringList& arguments, const QString& input = {})
    {
        QProcess admin;
        admin.start(QStringLiteral(REZORI_ADMIN_PROGRAM),
            arguments + QStringList {QStringLiteral("--station"), station.path()});
        // Closing the write channel right after the input gives a tool that reads CSV from
        // standard input an end of file, even when the input is empty.
        admin.write(input.toUtf8());
        admin.closeWriteChannel();
        // Waits at most 60 seconds; the test then reads whatever exit code and output QProcess
        // holds.
        admin.waitForFinished(60000);
        return {admin.exitCode(), QString::fromUtf8(admin.readAllStandardOutput() + admin.readAllStandardError())};
    }

    // Temporary station folder holding site.udl; it is removed with the fixture.
    QTemporaryDir station;
    std::unique_ptr<test::ScratchDatabase> scratch;
    QString linkFile;
};

// check-db on an empty database exits 1 and names the missing patient table. After init-db it
// exits 0, and its output never echoes the link's password. A second init-db with --template, over
// the schema that already exists, must also succeed.
TEST_P(AdminToolTest, InitCreatesTheDatabaseAndCheckThenFindsItComplete)
{
    const AdminRun before = run({QStringLiteral("check-db"), QStringLiteral("--link"), linkFile});
    EXPECT_EQ(before.exitCode, 1) << before.output.toStdString();
    EXPECT_TRUE(before.output.contains(QStringLiteral("缺少: 缺少表 patient")));

    const AdminRun init = run({QStringLiteral("init-db"), QStringLiteral("--link"), linkFile});
    EXPECT_EQ(init.exitCode, 0) << init.output.toStdString();
    const AdminRun after = run({QStringLiteral("check-db"), QStringLiteral("--link"), linkFile});
    EXPECT_EQ(after.exitCode, 0) << after.output.toStdString();
    EXPECT_TRUE(after.output.contains(QStringLiteral("数据库结构完整")));
    // QString::contains with an empty needle returns true, so when the link has no password a
    // control character the output cannot hold is searched for instead.
    EXPECT_FALSE(
        after.output.contains(scratch->link().password.isEmpty() ? QStringLiteral("\x01") : scratch->link().password));

    // This init-db runs over tables the previous init-db already made.
    const AdminRun templateDatabase
        = run({QStringLiteral("init-db"), QStringLiteral("--template"), QStringLiteral("--link"), linkFile});
    EXPECT_EQ(templateDatabase.exitCode, 0) << templateDatabase.output.toStdString();
}

// A Windows site's users, clear passwords and no hashing parameter, are
// converted at once and the site keeps hashes from then on.
TEST_P(AdminToolTest, HashPasswordsConvertsEveryUserAndTurnsHashingOn)
{
    ASSERT_EQ(run({QStringLiteral("init-db"), QStringLiteral("--link"), linkFile}).exitCode, 0);
    {
        // The connection lives only inside this block, so it is closed before the tool opens its
        // own.
        const std::unique_ptr<Connection> connection = scratch->connect();
        // Emptying ExFieldItemLst leaves the database without the hashing parameter, which the
        // hashesPasswords() check below confirms.
        Statement::run(*connection, QStringLiteral("delete from ExFieldItemLst"));
        // Two users, numbered 1 and 2, each with a clear password; the tool's message must report
        // that 2 users were converted.
        for (const int number : {1, 2}) {
            Statement(*connection,
                QStringLiteral("insert into csdoctor (工号, 姓名, 密码) values (:number, :name, :password)"))
                .bind(QStringLiteral(":number"), number)
                .bind(QStringLiteral(":name"), QStringLiteral("用户%1").arg(number))
                .bind(QStringLiteral(":password"), QStringLiteral("clear%1").arg(number))
                .exec();
        }
        EXPECT_FALSE(UserDirectory(*connection).hashesPasswords());
    }
    // Without --link the tool refuses the command as a usage error, exit 2, before touching any
    // database.
    EXPECT_EQ(run({QStringLiteral("hash-passwords")}).exitCode, 2);
    const AdminRun hashed = run({QStringLiteral("hash-passwords"), QStringLiteral("--link"), linkFile});
    EXPECT_EQ(hashed.exitCode, 0) << hashed.output.toStdString();
    EXPECT_TRUE(hashed.output.contains(QStringLiteral("已将 2 位用户"))) << hashed.output.toStdString();
    const std::unique_ptr<Connection> connection = scratch->connect();
    const UserDirectory users(*connection);
    EXPECT_TRUE(users.hashesPasswords());
    // After conversion, user 1 still logs in with the old clear password, so the stored hash must
    // verify it.
    EXPECT_EQ(users.checkLogin(QStringLiteral("用户1"), QStringLiteral("1"), QStringLiteral("clear1"), nullptr),
        LoginCheck::Accepted);
    Statement query(*connection, QStringLiteral("select 密码 from csdoctor order by 工号"));
    query.exec();
    // Every stored password, not only user 1's, must now be in hash form.
    while (query.next())
        EXPECT_TRUE(isPasswordHash(query.value(0).toString()));
}

// A database from before the indexes were checked: its tables are there,
// its unique indexes are not, and one of them is blocked by duplicates.
TEST_P(AdminToolTest, MissingIndexesAreFoundAndMadeAndDuplicatesNamed)
{
    ASSERT_EQ(run({QStringLiteral("init-db"), QStringLiteral("--link"), linkFile}).exitCode, 0);
    {
        const std::unique_ptr<Connection> connection = scratch->connect();
        // Dropping both unique indexes recreates a database whose tables exist but whose indexes
        // were never checked.
        Statement::run(*connection, QStringLiteral("DROP INDEX ux_patient_csid"));
        Statement::run(*connection, QStringLiteral("DROP INDEX ux_csdoctor_工号"));
        // Six patient rows: one csid appears twice, one once and one three times, so only two
        // csids count as duplicates.
        for (const char* csid : {"2024-0007", "2024-0007", "2024-0008", "2024-0009", "2024-0009", "2024-0009"}) {
            Statement(*connection, QStringLiteral("insert into patient (csid, name) values (:csid, :name)"))
                .bind(QStringLiteral(":csid"), QString::fromLatin1(csid))
                .bind(QStringLiteral(":name"), QStringLiteral("病人"))
                .exec();
        }
    }

    const AdminRun check = run({QStringLiteral("check-db"), QStringLiteral("--link"), linkFile});
    EXPECT_EQ(check.exitCode, 1) << check.output.toStdString();
    // The check names both missing indexes and each duplicated csid with its row count: 2 for the
    // first, 3 for the third.
    for (const QString& line : {QStringLiteral("缺少: 表 patient 缺少唯一索引 ux_patient_csid (csid)"),
             QStringLiteral("缺少: 表 csdoctor 缺少唯一索引 ux_csdoctor_工号 (工号)"),
             QStringLiteral("csid 重复: 2024-0007 (2 行)"), QStringLiteral("csid 重复: 2024-0009 (3 行)")})
        EXPECT_TRUE(check.output.contains(line)) << line.toStdString() << "\n" << check.output.toStdString();
    // A csid used by a single row must not be reported as a duplicate.
    EXPECT_FALSE(check.output.contains(QStringLiteral("2024-0008"))) << check.output.toStdString();

    // The index over duplicates stays out and is named again; the other is made.
    const AdminRun blocked = run({QStringLiteral("init-db"), QStringLiteral("--link"), linkFile});
    // init-db exits 1 because the patient index cannot be made, yet it still creates the csdoctor
    // index, which is no longer reported.
    EXPECT_EQ(blocked.exitCode, 1) << blocked.output.toStdString();
    EXPECT_TRUE(blocked.output.contains(QStringLiteral("未能创建: 表 patient 缺少唯一索引 ux_patient_csid")))
        << blocked.output.toStdString();
    EXPECT_FALSE(blocked.output.contains(QStringLiteral("未能创建: 表 csdoctor"))) << blocked.output.toStdString();

    {
        const std::unique_ptr<Connection> connection = scratch->connect();
        // Appends '-' and the row's ID to every csid except the one used once, making all csids
        // distinct; with IDs 1 and 2, two equal csids become csid-1 and csid-2.
        Statement(*connection, QStringLiteral("update patient set csid = csid || '-' || ID where csid <> :kept"))
            .bind(QStringLiteral(":kept"), QStringLiteral("2024-0008"))
            .exec();
    }
    // With the duplicates gone, init-db can create the last index and exits 0.
    const AdminRun init = run({QStringLiteral("init-db"), QStringLiteral("--link"), linkFile});
    EXPECT_EQ(init.exitCode, 0) << init.output.toStdString();
    const AdminRun after = run({QStringLiteral("check-db"), QStringLiteral("--link"), linkFile});
    EXPECT_EQ(after.exitCode, 0) << after.output.toStdString();
    {
        const std::unique_ptr<Connection> connection = scratch->connect();
        // The new unique index now rejects a second row carrying the kept csid.
        EXPECT_THROW(Statement(*connection, QStringLiteral("insert into patient (csid, name) values (:csid, :name)"))
                         .bind(QStringLiteral(":csid"), QStringLiteral("2024-0008"))
                         .bind(QStringLiteral(":name"), QStringLiteral("病人"))
                         .exec(),
            Error);
    }
}

// init-db without --link, and an unknown command, are usage errors (2). A link file that does not
// exist counts as a connection failure (3).
TEST_P(AdminToolTest, ReportsUsageAndConnectionFailuresByExitCode)
{
    EXPECT_EQ(run({QStringLiteral("init-db")}).exitCode, 2);
    EXPECT_EQ(run({QStringLiteral("drop-db"), QStringLiteral("--link"), linkFile}).exitCode, 2);
    EXPECT_EQ(run({QStringLiteral("check-db"), QStringLiteral("--link"), station.filePath(QStringLiteral("none.udl"))})
                  .exitCode,
        3);
    // Only PostgreSQL is checked with a wrong password. The link file is rewritten with that
    // password, and the refusal must exit 3 without echoing it.
    if (GetParam() == DatabaseEngine::PostgreSql) {
        DataLink wrong = scratch->link();
        wrong.password = QStringLiteral("not-the-password");
        writeDataLink(linkFile, wrong);
        const AdminRun refused = run({QStringLiteral("check-db"), QStringLiteral("--link"), linkFile});
        EXPECT_EQ(refused.exitCode, 3);
        EXPECT_FALSE(refused.output.contains(QStringLiteral("not-the-password")));
    }
}

// A department's server gets its storage roots from the tool: init-db gives a
// database without roots the station-folder defaults and leaves set ones
// alone; set-storage writes the site's shared store in either path form.
TEST_P(AdminToolTest, StorageRootsAreDefaultedByInitAndSetBySetStorage)
{
    ASSERT_EQ(run({QStringLiteral("init-db"), QStringLiteral("--link"), linkFile}).exitCode, 0);
    // This connection and the StorageRoots below stay open across later tool runs; readPaths()
    // returns fresh values after each run, so it reads the database on every call.
    const auto connection = scratch->connect(QStringLiteral("roots"));
    const StorageRoots roots(*connection);
    // After init-db, a database with no roots holds the relative defaults images and records.
    EXPECT_EQ(roots.readPaths().localImageRoot, QStringLiteral("images"));
    EXPECT_EQ(roots.readPaths().serverRecordingRoot, QStringLiteral("records"));

    // --images takes the server path in Windows share form and --images-local takes the local
    // path; the output echoes the local path.
    const AdminRun set = run({QStringLiteral("set-storage"), QStringLiteral("--link"), linkFile,
        QStringLiteral("--images"), QStringLiteral("\\\\store\\cs\\images"), QStringLiteral("--images-local"),
        QStringLiteral("/srv/store/images")});
    EXPECT_EQ(set.exitCode, 0) << set.output.toStdString();
    EXPECT_TRUE(set.output.contains(QStringLiteral("/srv/store/images"))) << set.output.toStdString();
    const TSavePath paths = roots.readPaths();
    EXPECT_EQ(paths.serverImageRoot, QStringLiteral("\\\\store\\cs\\images"));
    EXPECT_EQ(paths.localImageRoot, QStringLiteral("/srv/store/images"));
    // Roots that set-storage was not given keep their defaults.
    EXPECT_EQ(paths.localRecordingRoot, QStringLiteral("records"));

    // init-db again keeps what the site set; one row per root.
    ASSERT_EQ(run({QStringLiteral("init-db"), QStringLiteral("--link"), linkFile}).exitCode, 0);
    EXPECT_EQ(roots.readPaths().localImageRoot, QStringLiteral("/srv/store/images"));
    // Re-running init-db adds no rows, so the table still holds exactly two.
    Statement count(*connection, QStringLiteral("select count(*) from ServerImagePath"));
    count.exec();
    ASSERT_TRUE(count.next());
    EXPECT_EQ(count.value(0).toInt(), 2);

    // A blank --images value is refused as a usage error.
    EXPECT_EQ(run({QStringLiteral("set-storage"), QStringLiteral("--link"), linkFile, QStringLiteral("--images"),
                      QStringLiteral(" ")})
                  .exitCode,
        2);
    // --images-local given without --images is also refused with exit 2.
    EXPECT_EQ(run({QStringLiteral("set-storage"), QStringLiteral("--link"), linkFile, QStringLiteral("--images-local"),
                      QStringLiteral("/x")})
                  .exitCode,
        2);
}

// Registrations from CSV: the new ids are printed and the rows carry the
// defaults; a header with an unknown column is refused before anything is added.
TEST_P(AdminToolTest, AddRegistrationPrintsNewIdsAndRefusesUnknownColumns)
{
    ASSERT_EQ(run({QStringLiteral("init-db"), QStringLiteral("--link"), linkFile}).exitCode, 0);
    const QStringList addRegistration {QStringLiteral("add-registration"), QStringLiteral("--link"), linkFile};

    // A header with an unknown column exits 2 and names the column; the two-row count checked
    // below shows nothing was added.
    const AdminRun refused = run(addRegistration, QStringLiteral("brxm,sex,colour\n王五,男,red\n"));
    EXPECT_EQ(refused.exitCode, 2) << refused.output.toStdString();
    EXPECT_TRUE(refused.output.contains(QStringLiteral("colour")));

    // The quoted lczd field contains a comma and must stay one field; the second row leaves lczd
    // empty.
    const AdminRun added = run(
        addRegistration, QStringLiteral("brxm,sex,age,AgeUnit,lczd\n张三,男,40,岁,\"胆囊炎, 待查\"\n小宝,女,3,月,\n"));
    ASSERT_EQ(added.exitCode, 0) << added.output.toStdString();
    // The tool prints one new id per line, in input order.
    const QStringList ids = added.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(ids.size(), 2);

    const std::unique_ptr<Connection> connection = scratch->connect();
    Statement rows(*connection,
        QStringLiteral("select id, brxm, Modality, JCState, Accnu, lczd, DJ_date from DengJi order by id"));
    rows.exec();
    // Rows ordered by id come back in input order, each with Modality US, JCState 0, Accnu equal
    // to its own id, and a registration date filled in.
    for (const QString& name : {QStringLiteral("张三"), QStringLiteral("小宝")}) {
        ASSERT_TRUE(rows.next());
        EXPECT_EQ(rows.value(QStringLiteral("brxm")).toString(), name);
        EXPECT_EQ(rows.value(QStringLiteral("Modality")).toString(), QStringLiteral("US"));
        EXPECT_EQ(rows.value(QStringLiteral("JCState")).toInt(), 0);
        EXPECT_EQ(rows.value(QStringLiteral("Accnu")).toString(), rows.value(QStringLiteral("id")).toString());
        EXPECT_FALSE(rows.value(QStringLiteral("DJ_date")).isNull());
    }
    // Exactly two rows, so the refused run added none.
    EXPECT_FALSE(rows.next());
}

// Queue entries from CSV wait in the named queue, priority and room (the
// public room by default); unknown columns and names are refused whole.
TEST_P(AdminToolTest, AddQueueEntryPrintsNewIdsAndRefusesUnknownNames)
{
    ASSERT_EQ(run({QStringLiteral("init-db"), QStringLiteral("--link"), linkFile}).exitCode, 0);
    const QStringList addEntry {QStringLiteral("add-queue-entry"), QStringLiteral("--link"), linkFile};
    // Each refused CSV has one bad item: an unknown column, queue, priority or room, or an IsPred
    // value it does not accept. The tool must exit 2 and name that item.
    const struct {
        const char* csv;
        const char* named;
    } refusals[] = {
        {"patientname,colour\n王五,red\n", "colour"},
        {"patientname,queue\n王五,放射\n", "放射"},
        {"patientname,priority\n王五,特需\n", "特需"},
        {"patientname,room\n王五,B超9\n", "B超9"},
        {"patientname,IsPred\n王五,是\n", "IsPred"},
    };
    for (const auto& refusal : refusals) {
        const AdminRun refused = run(addEntry, QString::fromUtf8(refusal.csv));
        EXPECT_EQ(refused.exitCode, 2) << refused.output.toStdString();
        EXPECT_TRUE(refused.output.contains(QString::fromUtf8(refusal.named))) << refused.output.toStdString();
    }

    // Three entries: one with a queue and a priority; one with a queue, no priority, an
    // appointment flag and a time; and one with neither queue nor priority.
    const AdminRun added = run(addEntry,
        QStringLiteral("patientname,sex,age,ageunit,checkPart,queue,priority,PaiDuiHao,IsPred,statTime\n"
                       "张三,男,40,岁,\"肝, 胆\",憋尿,急诊,A01,0,\n"
                       "小宝,女,3,月,,普通,,A02,1,2026-12-14 09:30:00\n"
                       "老李,男,70,岁,,,,A03,0,\n"));
    ASSERT_EQ(added.exitCode, 0) << added.output.toStdString();
    const QStringList ids = added.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(ids.size(), 3);

    const std::unique_ptr<Connection> connection = scratch->connect();
    // Left joins keep an entry whose priority id matches nothing; its yxjName then reads as empty
    // instead of the row being dropped.
    Statement rows(*connection,
        QStringLiteral("select z.ZDLID, z.patientname, z.checkPart, z.PDStatite, z.hjstate, z.lastRoomId, z.IsPred,"
                       " z.PaiDuiHao, d.dlname, y.yxjName, r.roomName from Queue_ZiDuiLie z"
                       " left join queue_DuiLie d on d.dlid = z.dlid left join Queue_YouXianJi y on y.YXID = z.yxid"
                       " left join Queue_Room r on r.roomid = z.roomid order by z.ZDLID"));
    rows.exec();
    const struct {
        const char* name;
        const char* part;
        const char* queue;
        const char* priority;
        int appointment;
    } expected[] = {{"张三", "肝, 胆", "憋尿", "急诊", 0}, {"小宝", "", "普通", "", 1},
        // Without a queue: the default queue of its room, 公共诊室's 普通.
        {"老李", "", "普通", "", 0}};
    // The printed ids match ZDLID in order. Every entry waits in the public room with status 排队中,
    // call state 0 and last room -1.
    for (qsizetype i = 0; i < 3; ++i) {
        ASSERT_TRUE(rows.next());
        EXPECT_EQ(rows.value(QStringLiteral("ZDLID")).toString(), ids[i]);
        EXPECT_EQ(rows.value(QStringLiteral("patientname")).toString(), QString::fromUtf8(expected[i].name));
        EXPECT_EQ(rows.value(QStringLiteral("checkPart")).toString(), QString::fromUtf8(expected[i].part));
        EXPECT_EQ(rows.value(QStringLiteral("dlname")).toString(), QString::fromUtf8(expected[i].queue));
        EXPECT_EQ(rows.value(QStringLiteral("yxjName")).toString(), QString::fromUtf8(expected[i].priority));
        EXPECT_EQ(rows.value(QStringLiteral("IsPred")).toInt(), expected[i].appointment);
        EXPECT_EQ(rows.value(QStringLiteral("roomName")).toString(), QStringLiteral("公共诊室"));
        EXPECT_EQ(rows.value(QStringLiteral("PDStatite")).toString(), QStringLiteral("排队中"));
        EXPECT_EQ(rows.value(QStringLiteral("hjstate")).toInt(), 0);
        EXPECT_EQ(rows.value(QStringLiteral("lastRoomId")).toInt(), -1);
    }
    EXPECT_FALSE(rows.next());
}

TEST_P(AdminToolTest, AddQueueRoomMapsTheStationOnce)
{
    // Maps the station room 超声二室 to the queue room B超2. An unknown --queue is refused with exit 2
    // and named in the output.
    ASSERT_EQ(run({QStringLiteral("init-db"), QStringLiteral("--link"), linkFile}).exitCode, 0);
    const QStringList addRoom {QStringLiteral("add-queue-room"), QStringLiteral("--link"), linkFile,
        QStringLiteral("--room"), QStringLiteral("B超2"), QStringLiteral("--station-room"), QStringLiteral("超声二室")};
    const AdminRun refused = run(addRoom + QStringList {QStringLiteral("--queue"), QStringLiteral("放射")});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_TRUE(refused.output.contains(QStringLiteral("放射"))) << refused.output.toStdString();

    const AdminRun first = run(addRoom + QStringList {QStringLiteral("--queue"), QStringLiteral("急诊")});
    ASSERT_EQ(first.exitCode, 0) << first.output.toStdString();
    // A second run without --queue finds the existing mapping and prints the same room id, so the
    // output must match the first run exactly.
    const AdminRun again = run(addRoom);
    ASSERT_EQ(again.exitCode, 0) << again.output.toStdString();
    EXPECT_EQ(again.output, first.output);

    const std::unique_ptr<Connection> connection = scratch->connect();
    // Follows the station room through WorkRoom to its queue room and that room's queue. Exactly
    // one row must come back, carrying the queue from the first run.
    Statement rooms(*connection,
        QStringLiteral("select r.roomid, r.roomName, d.dlname from WorkRoom w join Queue_Room r on r.roomid = w.roomid"
                       " join queue_DuiLie d on d.dlid = r.dlid where w.WorkRoomName = '超声二室'"));
    rooms.exec();
    ASSERT_TRUE(rooms.next());
    EXPECT_EQ(rooms.value(0).toString(), first.output.trimmed());
    EXPECT_EQ(rooms.value(1).toString(), QStringLiteral("B超2"));
    EXPECT_EQ(rooms.value(2).toString(), QStringLiteral("急诊"));
    EXPECT_FALSE(rooms.next()) << "one room, mapped once";
}

// Instantiates every test once per engine from testEngines(), named after the engine so failures
// show which one.
INSTANTIATE_TEST_SUITE_P(Engines, AdminToolTest, ::testing::ValuesIn(test::testEngines()),
    [](const ::testing::TestParamInfo<DatabaseEngine>& info) { return test::engineName(info.param); });

}  // namespace
}  // namespace rezori
