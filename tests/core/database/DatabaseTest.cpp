/*
 * Drives the Connection, Statement, Transaction and schema-building layer directly against a
 * scratch database for each test engine. SetUp gives every test a fresh ScratchDatabase and one
 * connection to it. Tests that need the program tables call createSchema, which checks the schema
 * and creates only what the report lists as missing. The count and insertPatient helpers run on
 * that shared connection, while some tests open further connections from the same scratch database
 * to act as other stations. The tests cover TLS modes, file permissions, schema creation and
 * repair, unusual identifiers, date ranges, bound values, row claiming, transactions, unique keys,
 * re-run statements and a query plan.
 */
#include "TestDatabases.h"

#include "core/Error.h"
#include "core/database/Statement.h"
#include "core/database/Transaction.h"
#include "core/database/schema/SchemaBuilder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>
#include <chrono>
#include <thread>

namespace rezori {
namespace {

using schema::Database;
using test::ScratchDatabase;

class DatabaseTest : public ::testing::TestWithParam<DatabaseEngine> {
protected:
    void SetUp() override
    {
        scratch = std::make_unique<ScratchDatabase>(GetParam());
        connection = scratch->connect();
    }

    // The report from checkSchema is passed to createMissing, so on a partly built database only
    // the missing tables, columns and indexes are added.
    void createSchema(const Connection& on, Database database = Database::Main)
    {
        const schema::Schema& all = schema::programSchema();
        schema::createMissing(on, all, database, schema::checkSchema(on, all, database));
    }

    // Returns the first column of the first row as an int, or -1 when the query yields no row. A
    // count of 0 and an empty result therefore stay distinct.
    int count(const QString& sql)
    {
        Statement query(*connection, sql);
        query.exec();
        return query.next() ? query.value(0).toInt() : -1;
    }

    // Inserts a patient row and returns its id.
    int insertPatient(const QString& csid, const QString& name, const QString& room = QStringLiteral("超声一室"))
    {
        // The dialect builds an insert whose result row carries the new id, which next() reads
        // below. Its placeholders are named after the columns, as the bind calls show.
        Statement insert(*connection,
            connection->dialect().insertReturningKey(QStringLiteral("patient"),
                {QStringLiteral("csid"), QStringLiteral("name"), QStringLiteral("LastEditRoom"),
                    QStringLiteral("lock")},
                QStringLiteral("id")));
        insert.bind(QStringLiteral(":csid"), csid)
            .bind(QStringLiteral(":name"), name)
            .bind(QStringLiteral(":LastEditRoom"), room)
            .bind(QStringLiteral(":lock"), false)
            .exec();
        // A value of -1 means that no key row came back.
        return insert.next() ? insert.value(0).toInt() : -1;
    }

    std::unique_ptr<ScratchDatabase> scratch;
    std::unique_ptr<Connection> connection;
};

// The test server speaks no TLS: a link that requires it is refused, one
// that forbids it connects, so the link's sslmode reaches the server.
TEST_P(DatabaseTest, TheLinksSslModeIsWhatTheConnectionAsks)
{
    if (GetParam() != DatabaseEngine::PostgreSql)
        GTEST_SKIP() << "sslmode is PostgreSQL's";
    DataLink link = scratch->link();
    link.sslMode = QStringLiteral("require");
    // The server speaks no TLS, so requiring it must fail; that shows the link's sslmode reaches
    // the connection.
    EXPECT_THROW(Connection(link, QStringLiteral("tls")), Error);
    link.sslMode.clear();
    // With no sslmode set, the encrypt flag alone must also demand TLS and fail the same way.
    link.encrypt = true;
    EXPECT_THROW(Connection(link, QStringLiteral("tls")), Error);
    link.encrypt = false;
    // With sslmode disabled and encrypt off, the connection must succeed.
    link.sslMode = QStringLiteral("disable");
    EXPECT_NO_THROW(Connection(link, QStringLiteral("plain")));
}

// The station's databases hold names and birth dates: the main file, the
// work-list file and their journals are their user's alone, from the first
// byte and also when an older version left them readable.
TEST_P(DatabaseTest, TheStationsDatabaseFilesAreOwnerOnly)
{
    if (GetParam() != DatabaseEngine::Sqlite)
        GTEST_SKIP() << "a server keeps its own files";
    // These are the group and other read/write bits. Every file's permissions, masked with them,
    // must come out empty.
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    const QDir folder = QFileInfo(scratch->link().database).absoluteDir();
    // The table is written in the attached rara database, so rara.db must appear in the same
    // folder as the main file.
    Statement::run(*connection, QStringLiteral("create table rara.probe (x integer)"));
    Statement::run(*connection, QStringLiteral("insert into rara.probe (x) values (1)"));
    const QStringList files = folder.entryList(QDir::Files);
    EXPECT_TRUE(files.contains(QStringLiteral("rara.db"))) << files.join(u' ').toStdString();
    for (const QString& name : files)
        EXPECT_EQ(QFileInfo(folder.filePath(name)).permissions() & others, QFile::Permissions()) << name.toStdString();

    // The connection is closed first so that rara.db can be widened to other-readable, as an older
    // version might leave it. Reconnecting must narrow it again.
    connection.reset();
    QFile::setPermissions(folder.filePath(QStringLiteral("rara.db")), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    connection = scratch->connect();
    EXPECT_EQ(QFileInfo(folder.filePath(QStringLiteral("rara.db"))).permissions() & others, QFile::Permissions());
}

TEST_P(DatabaseTest, SchemaIsCreatedCompleteAndCheckedAgainWithoutChange)
{
    const schema::Schema& all = schema::programSchema();
    // For each of the three databases, the empty scratch database must first report missing tables
    // and then be complete after createMissing.
    for (Database database : {Database::Main, Database::WorkList, Database::Template}) {
        const schema::SchemaReport before = schema::checkSchema(*connection, all, database);
        EXPECT_FALSE(before.missingTables.isEmpty());
        schema::createMissing(*connection, all, database, before);
        const schema::SchemaReport after = schema::checkSchema(*connection, all, database);
        EXPECT_TRUE(after.complete()) << after.describe().join(QLatin1Char('\n')).toStdString();
    }
    // The work-list table is reached as the Windows stations name it, through the dialect.
    EXPECT_EQ(count(QStringLiteral("select count(*) from ")
                  + connection->dialect().otherDatabaseTable(QStringLiteral("RARA"), QStringLiteral("ExamsScheduled"))),
        0);
    // Views answer with the columns callers select by name.
    for (const char* view : {"vusermanger", "queue_duiLieingView", "vDengJi", "vSqdPath", "v_ScanSQD"})
        EXPECT_EQ(count(QStringLiteral("select count(*) from ") + QString::fromLatin1(view)), 0) << view;
}

TEST_P(DatabaseTest, MissingColumnsAreAddedAndNothingIsDropped)
{
    // Builds a patient table by hand, with an identity key in each engine's own syntax, a row, and
    // a legacy column that the program schema does not know.
    Statement::run(*connection,
        QStringLiteral("create table patient (id ")
            + (GetParam() == DatabaseEngine::Sqlite
                    ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT")
                    : QStringLiteral("integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY"))
            + QStringLiteral(", csid varchar(255), name varchar(255), legacy varchar(10))"));
    Statement::run(
        *connection, QStringLiteral("insert into patient (csid, name, legacy) values ('cs-1', '张三丰', 'x')"));

    const schema::Schema& all = schema::programSchema();
    const schema::SchemaReport report = schema::checkSchema(*connection, all, Database::Main);
    EXPECT_FALSE(report.missingTables.contains(QStringLiteral("patient")));
    // describe() lists each gap as a message. Here one missing column and the missing text index
    // must both be reported.
    EXPECT_TRUE(report.describe().contains(QStringLiteral("表 patient 缺少列 WeriteReportStatus")));
    EXPECT_TRUE(report.describe().contains(QStringLiteral("表 patient 缺少文本检索索引")));
    schema::createMissing(*connection, all, Database::Main, report);

    // The repair must leave the schema complete, without dropping legacy or losing the existing
    // row.
    EXPECT_TRUE(schema::checkSchema(*connection, all, Database::Main).complete());
    // The text index made on a table with rows holds them.
    if (GetParam() == DatabaseEngine::Sqlite)
        EXPECT_EQ(count(QStringLiteral("select count(*) from patient_text where name like '%张三丰%'")), 1);
    Statement row(*connection, QStringLiteral("select name, legacy, PrintedCount from patient where csid = 'cs-1'"));
    row.exec();
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.value(QStringLiteral("name")).toString(), QStringLiteral("张三丰"));
    EXPECT_EQ(row.value(QStringLiteral("legacy")).toString(), QStringLiteral("x"));
    // A column added to a table that already has rows holds null in those rows.
    EXPECT_TRUE(row.value(QStringLiteral("PrintedCount")).isNull());
}

TEST_P(DatabaseTest, ChineseNamesAndKeywordNamesAreUsable)
{
    createSchema(*connection);
    // Column names such as lock, money and State are SQL keywords or mixed-case names. The insert
    // binds a bool, a decimal as text, and ints to them.
    Statement(*connection,
        QStringLiteral("insert into patient (csid, name, lock, money, State, ExFiedInt0, WeriteReportStatus) "
                       "values (:csid, :name, :lock, :money, :state, :int0, :write)"))
        .bind(QStringLiteral(":csid"), QStringLiteral("cs-2026-12-13-1"))
        .bind(QStringLiteral(":name"), QStringLiteral("王小明"))
        .bind(QStringLiteral(":lock"), true)
        .bind(QStringLiteral(":money"), QStringLiteral("120.5000"))
        .bind(QStringLiteral(":state"), false)
        .bind(QStringLiteral(":int0"), 7)
        .bind(QStringLiteral(":write"), 1)
        .exec();
    Statement(
        *connection, QStringLiteral("insert into 当日队列表 (超声号, 姓名, 已采图像) values (:number, :name, :count)"))
        .bind(QStringLiteral(":number"), QStringLiteral("cs-1"))
        .bind(QStringLiteral(":name"), QStringLiteral("李四"))
        .bind(QStringLiteral(":count"), 3)
        .exec();

    Statement patient(
        *connection, QStringLiteral("select name, lock, money, State, ExFiedInt0, WeriteReportStatus from patient"));
    patient.exec();
    ASSERT_TRUE(patient.next());
    // Reading NAME and exfiedint0 shows that value() finds columns by name without regard to case.
    EXPECT_EQ(patient.value(QStringLiteral("NAME")).toString(), QStringLiteral("王小明"));
    EXPECT_TRUE(patient.value(QStringLiteral("lock")).toBool());
    // money is read back as text and parsed, so 120.5000 and 120.5 compare equal.
    EXPECT_EQ(patient.value(QStringLiteral("money")).toString().toDouble(), 120.5);
    EXPECT_FALSE(patient.value(QStringLiteral("State")).toBool());
    EXPECT_EQ(patient.value(QStringLiteral("exfiedint0")).toInt(), 7);
    EXPECT_EQ(patient.value(QStringLiteral("WeriteReportStatus")).toInt(), 1);

    Statement queue(*connection, QStringLiteral("select 姓名, 已采图像 from 当日队列表 where 超声号 = :number"));
    queue.bind(QStringLiteral(":number"), QStringLiteral("cs-1")).exec();
    ASSERT_TRUE(queue.next());
    EXPECT_EQ(queue.value(QStringLiteral("姓名")).toString(), QStringLiteral("李四"));
    EXPECT_EQ(queue.value(QStringLiteral("已采图像")).toInt(), 3);
}

TEST_P(DatabaseTest, ADayRangeFindsTheRowsOfThatDay)
{
    createSchema(*connection);
    const QDate today = QDate::currentDate();
    // The times are the last second before today, today's first second, midday, today's last
    // second, and the first second of tomorrow. Only the middle three fall inside the range.
    const QDateTime times[] = {
        QDateTime(today.addDays(-1), QTime(23, 59, 59)),
        QDateTime(today, QTime(0, 0, 0)),
        QDateTime(today, QTime(12, 30, 5)),
        QDateTime(today, QTime(23, 59, 59)),
        QDateTime(today.addDays(1), QTime(0, 0)),
    };
    for (const QDateTime& time : times) {
        // csid is unique on a new database, so each row uses its time's text as its csid.
        Statement(*connection, QStringLiteral("insert into patient (csid, baogaoriqi) values (:csid, :date)"))
            .bind(QStringLiteral(":csid"), time.toString())
            .bindDateTime(QStringLiteral(":date"), time)
            .exec();
    }
    Statement range(*connection,
        QStringLiteral("select baogaoriqi from patient where baogaoriqi >= :from and baogaoriqi <= :to "
                       "order by baogaoriqi"));
    // Both bounds are inclusive: 00:00:00 and 23:59:59 of today.
    range.bindDateTime(QStringLiteral(":from"), QDateTime(today, QTime(0, 0, 0)))
        .bindDateTime(QStringLiteral(":to"), QDateTime(today, QTime(23, 59, 59)))
        .exec();
    QList<QDateTime> found;
    while (range.next())
        found << readDateTime(range.value(0));
    EXPECT_EQ(found, QList<QDateTime>({times[1], times[2], times[3]}));
}

TEST_P(DatabaseTest, HostileTextInABoundValueChangesNothingButThatValue)
{
    createSchema(*connection);
    const int other = insertPatient(QStringLiteral("cs-other"), QStringLiteral("不变"));
    // Quotes, comment markers, statement separators, LIKE wildcards, backslashes, line breaks and
    // placeholder-like tokens (:name, @RoomName, ?) must all arrive as plain data.
    const QStringList hostile {
        QStringLiteral("'; drop table patient; --"),
        QStringLiteral("O'Brien\" or \"1\"=\"1"),
        QStringLiteral("x' or '1'='1"),
        QStringLiteral("名字'); delete from patient; --"),
        QStringLiteral("%_\\\\' \r\n:name @RoomName ?"),
    };
    for (const QString& text : hostile) {
        // Each text goes into csid, name and LastEditRoom at once. The texts differ from one
        // another, so csid stays unique.
        const int id = insertPatient(text, text, text);
        Statement read(*connection, QStringLiteral("select csid, name, LastEditRoom from patient where id = :id"));
        read.bind(QStringLiteral(":id"), id).exec();
        ASSERT_TRUE(read.next());
        EXPECT_EQ(read.value(0).toString(), text);
        EXPECT_EQ(read.value(1).toString(), text);
        EXPECT_EQ(read.value(2).toString(), text);

        // A search by name must find exactly this one row, so nothing in the text widened the
        // WHERE clause.
        Statement byName(*connection, QStringLiteral("select count(*) from patient where name = :name"));
        byName.bind(QStringLiteral(":name"), text).exec();
        ASSERT_TRUE(byName.next());
        EXPECT_EQ(byName.value(0).toInt(), 1) << text.toStdString();
    }
    // The total is one row per hostile text plus the first row, so no text deleted or dropped
    // anything.
    EXPECT_EQ(count(QStringLiteral("select count(*) from patient")), hostile.size() + 1);
    Statement unchanged(*connection, QStringLiteral("select name from patient where id = :id"));
    unchanged.bind(QStringLiteral(":id"), other).exec();
    ASSERT_TRUE(unchanged.next());
    EXPECT_EQ(unchanged.value(0).toString(), QStringLiteral("不变"));
}

TEST_P(DatabaseTest, OfTwoStationsClaimingOneRowExactlyOneWins)
{
    createSchema(*connection);
    const int id = insertPatient(QStringLiteral("cs-1"), QStringLiteral("甲"));
    const std::unique_ptr<Connection> first = scratch->connect(QStringLiteral("station-1"));
    const std::unique_ptr<Connection> second = scratch->connect(QStringLiteral("station-2"));
    // Claims the row by compare-and-set: the update matches only while lock is false or null, and
    // rowsAffected (1 or 0) tells whether this station won.
    auto claim = [id](const Connection& station, const QString& user) {
        Statement update(station,
            QStringLiteral("update patient set lock = :held, DOCuser = :user "
                           "where id = :id and (lock = :free or lock is null)"));
        update.bind(QStringLiteral(":held"), true)
            .bind(QStringLiteral(":user"), user)
            .bind(QStringLiteral(":id"), id)
            .bind(QStringLiteral(":free"), false)
            .exec();
        return update.rowsAffected();
    };
    EXPECT_EQ(claim(*first, QStringLiteral("张医生")), 1);
    // The second claim finds lock already true, so it matches no row.
    EXPECT_EQ(claim(*second, QStringLiteral("李医生")), 0);
    Statement holder(*connection, QStringLiteral("select DOCuser from patient where id = :id"));
    holder.bind(QStringLiteral(":id"), id).exec();
    ASSERT_TRUE(holder.next());
    EXPECT_EQ(holder.value(0).toString(), QStringLiteral("张医生"));
}

TEST_P(DatabaseTest, ARolledBackTransactionLeavesNoTrace)
{
    createSchema(*connection);
    {
        // This transaction leaves scope without a commit, and its insert must leave no row behind.
        Transaction transaction(*connection);
        insertPatient(QStringLiteral("cs-1"), QStringLiteral("甲"));
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from patient")), 0);
    Transaction committed(*connection);
    insertPatient(QStringLiteral("cs-2"), QStringLiteral("乙"));
    committed.commit();
    EXPECT_EQ(count(QStringLiteral("select count(*) from patient")), 1);
}

// A transaction that reads a row and then writes it is not undone by
// another station writing in between: the other station waits for it.
TEST_P(DatabaseTest, ATransactionThatReadsThenWritesIsNotBrokenByAnotherWriter)
{
    createSchema(*connection);
    const int id = insertPatient(QStringLiteral("cs-1"), QStringLiteral("甲"));
    // A second connection plays the other station.
    const auto other = scratch->connect(QStringLiteral("other"));
    std::thread otherStation;
    bool otherWrote = false;
    {
        Transaction transaction(*connection);
        // Reading inside the transaction before writing makes it a read-then-write transaction.
        EXPECT_EQ(count(QStringLiteral("select count(*) from patient")), 1);
        // The other station's update runs on its own thread because it may block until this
        // transaction ends. An Error leaves otherWrote false.
        otherStation = std::thread([&] {
            try {
                Statement(*other, QStringLiteral("update patient set name = :name where id = :id"))
                    .bind(QStringLiteral(":name"), QStringLiteral("乙"))
                    .bind(QStringLiteral(":id"), id)
                    .exec();
                otherWrote = true;
            } catch (const Error&) {
            }
        });
        // The pause gives the other update time to reach the database before this transaction
        // writes.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_NO_THROW(Statement(*connection, QStringLiteral("update patient set csid = :csid where id = :id"))
                            .bind(QStringLiteral(":csid"), QStringLiteral("cs-2"))
                            .bind(QStringLiteral(":id"), id)
                            .exec());
        EXPECT_NO_THROW(transaction.commit());
    }
    // The thread is joined only after the block has committed, which lets a waiting update finish.
    otherStation.join();
    // Both writes must hold: the other station's update went through, and the commit kept cs-2.
    EXPECT_TRUE(otherWrote);
    EXPECT_EQ(count(QStringLiteral("select count(*) from patient where csid = 'cs-2'")), 1);
}

TEST_P(DatabaseTest, TheExaminationNumberIsUniqueOnANewDatabase)
{
    createSchema(*connection);
    insertPatient(QStringLiteral("cs-1"), QStringLiteral("甲"));
    try {
        // A second insert with the same csid must throw Error with DuplicateKey. If no exception
        // is thrown, the duplicate was stored and the test fails.
        insertPatient(QStringLiteral("cs-1"), QStringLiteral("乙"));
        ADD_FAILURE() << "a repeated examination number was stored";
    } catch (const Error& e) {
        EXPECT_EQ(e.code(), ErrorCode::DuplicateKey) << e.what();
    }
}

TEST_P(DatabaseTest, AStatementRunAgainAfterItsTableChangedStillWorks)
{
    Statement::run(*connection, QStringLiteral("create table t (id integer, a varchar(10))"));
    Statement::run(*connection, QStringLiteral("insert into t (id, a) values (1, 'x')"));
    // Runs a new select * each time and returns the column count of its first row, or -1 when
    // there is no row.
    auto columns = [this] {
        Statement query(*connection, QStringLiteral("select * from t where id = :id"));
        query.bind(QStringLiteral(":id"), 1).exec();
        return query.next() ? query.query().record().count() : -1;
    };
    EXPECT_EQ(columns(), 2);
    // After the alter, the same statement text must see the added column, giving 3 instead of 2.
    Statement::run(*connection, QStringLiteral("alter table t add column b varchar(10)"));
    EXPECT_EQ(columns(), 3);
}

TEST_P(DatabaseTest, TheRoomsListOfADayReadsOneIndex)
{
    if (GetParam() != DatabaseEngine::Sqlite)
        GTEST_SKIP() << "PostgreSQL chooses by its statistics";
    createSchema(*connection);
    // EXPLAIN QUERY PLAN returns one row per step, and each step is described in its detail
    // column.
    Statement plan(*connection, QStringLiteral("explain query plan select id from patient where baogaoriqi >= :from "
                                               "and baogaoriqi <= :to and WorkRoomName = :room order by baogaoriqi desc"));
    plan.bind(QStringLiteral(":from"), QStringLiteral("2026-12-13 00:00:00"))
        .bind(QStringLiteral(":to"), QStringLiteral("2026-12-13 23:59:59"))
        .bind(QStringLiteral(":room"), QStringLiteral("超声一室"))
        .exec();
    QStringList steps;
    while (plan.next())
        steps << plan.value(QStringLiteral("detail")).toString();
    // The plan must search ix_patient_WorkRoomName with the room equality and both date bounds. It
    // must also need no temporary B-tree, so the index order serves the descending sort as well.
    EXPECT_TRUE(steps.join(QLatin1Char('\n')).contains(QStringLiteral("ix_patient_WorkRoomName (WorkRoomName=? AND baogaoriqi>? AND baogaoriqi<?)")))
        << steps.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(steps.join(QLatin1Char('\n')).contains(QStringLiteral("TEMP B-TREE")));
}

INSTANTIATE_TEST_SUITE_P(Engines, DatabaseTest, ::testing::ValuesIn(test::testEngines()),
    [](const ::testing::TestParamInfo<DatabaseEngine>& info) { return test::engineName(info.param); });

}  // namespace
}  // namespace rezori
