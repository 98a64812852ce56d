/*
 * Tests newBackgroundEntry, which builds an entry's number and folder from a prefix and a time,
 * and BackgroundEntryTable, which stores those entries. The table tests run once per engine from
 * test::testEngines(). For each one the fixture makes a scratch database, creates the main program
 * tables and opens a table on that connection. Every entry is added with the prefix "cs" through
 * the add helper. The cases cover the stored procedure's insert-then-update path, suffixes when
 * two entries share a second, two stations writing at once, list filtering and ordering, and
 * single-row statements.
 */
#include "capture/background/BackgroundEntryProcedures.h"
#include "capture/background/BackgroundEntryTable.h"
#include "core/database/Statement.h"
#include "core/database/TestDatabases.h"

#include <QDir>
#include <gtest/gtest.h>
#include <thread>

namespace rezori {
namespace {

using test::ScratchDatabase;

// A fixed time keeps every derived number predictable: the number is the prefix followed by month,
// day, hour, minute and second, so this time gives cs0506143207.
const QDateTime kNow(QDate(2024, 5, 6), QTime(14, 32, 7));

TEST(BackgroundEntryValues, NumberAndFolderComeFromThePrefixAndTheTime)
{
    const BackgroundEntry entry = newBackgroundEntry(QStringLiteral("cs"), QStringLiteral("B超1"), QStringLiteral("张三"), kNow);
    EXPECT_EQ(entry.number, QStringLiteral("cs0506143207"));
    // The folder is \year\month\day\number; the number repeats as the last part, so a suffixed
    // number also gets its own folder.
    EXPECT_EQ(entry.subPath, QStringLiteral("\\2024\\05\\06\\cs0506143207"));
    EXPECT_EQ(entry.room, QStringLiteral("B超1"));
    EXPECT_EQ(entry.imageCount, 0);
    EXPECT_TRUE(entry.used);
}

class BackgroundEntryTableTest : public ::testing::TestWithParam<DatabaseEngine> {
protected:
    void SetUp() override
    {
        database = std::make_unique<ScratchDatabase>(GetParam());
        connection = database->connect();
        // The main-schema tables must exist before the table object is built on the connection.
        test::createProgramTables(*connection, {schema::Database::Main});
        table = std::make_unique<BackgroundEntryTable>(*connection);
    }

    BackgroundEntry add(const QString& room, const QString& name, const QDateTime& when = kNow)
    {
        // The same time is used both to derive the entry's number and as addOrUpdate's time
        // argument.
        return table->addOrUpdate(newBackgroundEntry(QStringLiteral("cs"), room, name, when), when);
    }

    // The numbers are returned in list order, so comparing against an expected list also checks
    // the ordering.
    QStringList numbers(const BackgroundListFilter& filter) const
    {
        QStringList result;
        for (const BackgroundEntry& entry : table->list(filter))
            result << entry.number;
        return result;
    }

    std::unique_ptr<ScratchDatabase> database;
    std::unique_ptr<Connection> connection;
    std::unique_ptr<BackgroundEntryTable> table;
};

TEST_P(BackgroundEntryTableTest, TheProcedureInsertsThenUpdatesTheSameEntry)
{
    // The procedure is reached through forConnection and returns the number it stored, which is
    // then looked up through the table.
    const QString number = BackgroundEntryProcedures::forConnection(*connection)->sp_tmpCap_Add_update(
        newBackgroundEntry(QStringLiteral("cs"), QStringLiteral("B超1"), QStringLiteral("张三"), kNow));
    EXPECT_EQ(number, QStringLiteral("cs0506143207"));
    const std::optional<BackgroundEntry> inserted = table->find(number);
    ASSERT_TRUE(inserted);
    EXPECT_EQ(inserted->name, QStringLiteral("张三"));
    EXPECT_EQ(inserted->subPath, QStringLiteral("\\2024\\05\\06\\cs0506143207"));
    EXPECT_EQ(inserted->room, QStringLiteral("B超1"));
    EXPECT_TRUE(inserted->used);
    EXPECT_TRUE(inserted->date.isValid());

    BackgroundEntry again = *inserted;
    again.imageCount = 5;
    again.used = false;
    // The update is made a minute later, so an unchanged date shows that the update path does not
    // touch it.
    const BackgroundEntry updated = table->addOrUpdate(again, kNow.addSecs(60));
    EXPECT_EQ(updated.number, number);
    const std::optional<BackgroundEntry> stored = table->find(number);
    EXPECT_EQ(stored->imageCount, 5);
    EXPECT_FALSE(stored->used);
    EXPECT_EQ(stored->date, inserted->date);  // stamped on insert only
}

// Two rooms (or two names) in the same second: each keeps its own row and
// folder; the later one gets a suffix.
TEST_P(BackgroundEntryTableTest, TwoEntriesOfTheSameSecondNeverMerge)
{
    const BackgroundEntry first = add(QStringLiteral("B超1"), QStringLiteral("张三"));
    const BackgroundEntry second = add(QStringLiteral("B超2"), QStringLiteral("李四"));
    const BackgroundEntry third = add(QStringLiteral("B超1"), QStringLiteral("王五"));
    EXPECT_EQ(first.number, QStringLiteral("cs0506143207"));
    // The first entry in a second keeps the bare number; later ones get -2, -3 in order, whatever
    // their room or name.
    EXPECT_EQ(second.number, QStringLiteral("cs0506143207-2"));
    EXPECT_EQ(second.subPath, QStringLiteral("\\2024\\05\\06\\cs0506143207-2"));
    EXPECT_EQ(third.number, QStringLiteral("cs0506143207-3"));
    EXPECT_EQ(table->find(first.number)->name, QStringLiteral("张三"));
    EXPECT_EQ(table->find(second.number)->room, QStringLiteral("B超2"));
    EXPECT_EQ(table->find(third.number)->subPath, QStringLiteral("\\2024\\05\\06\\cs0506143207-3"));
}

// Two stations on their own connections creating at once.
TEST_P(BackgroundEntryTableTest, TwoStationsCreatingAtOnceKeepTheirOwnRows)
{
    // Engines other than SQLite are expected to let two connections insert concurrently.
    if (GetParam() == DatabaseEngine::Sqlite)
        GTEST_SKIP() << "an SQLite database serves one station";
    std::vector<QString> stored(2);
    std::vector<std::thread> stations;
    for (int i = 0; i < 2; ++i)
        stations.emplace_back([this, i, &stored] {
            // Each thread opens its own named connection and writes only its own slot of stored,
            // so the threads share no connection and no result slot.
            const auto own = database->connect(QStringLiteral("station%1").arg(i));
            const BackgroundEntryTable station(*own);
            stored[i] = station
                            .addOrUpdate(newBackgroundEntry(QStringLiteral("cs"), QStringLiteral("B超%1").arg(i + 1),
                                             QStringLiteral("病人%1").arg(i), kNow),
                                kNow)
                            .subPath;
        });
    for (std::thread& station : stations)
        station.join();
    // Both stations used the same prefix and time, so distinct folders show that one of them was
    // suffixed rather than merged.
    EXPECT_NE(stored[0], stored[1]);
    // The filter's fields are, in order, first day, last day, used state and room.
    EXPECT_EQ(numbers({kNow.date(), kNow.date(), UsedFilter::All, QStringLiteral("B超1")}).size(), 1);
    EXPECT_EQ(numbers({kNow.date(), kNow.date(), UsedFilter::All, QStringLiteral("B超2")}).size(), 1);
}

TEST_P(BackgroundEntryTableTest, TheListFiltersByDaysStateAndRoom)
{
    const QDate today = kNow.date();
    // The setup places rows two days back, at 23:59:59 today, one minute before kNow (later
    // retired), in another room two minutes before kNow, and tomorrow.
    const QString older = add(QStringLiteral("B超1"), QStringLiteral("甲"), kNow.addDays(-2)).number;
    const QString lateToday = add(QStringLiteral("B超1"), QStringLiteral("乙"), QDateTime(today, QTime(23, 59, 59))).number;
    const QString retired = add(QStringLiteral("B超1"), QStringLiteral("丙"), kNow.addSecs(-60)).number;
    table->setUsed(retired, false);
    const QString otherRoom = add(QStringLiteral("B超2"), QStringLiteral("丁"), kNow.addSecs(-120)).number;
    const QString tomorrow = add(QStringLiteral("B超1"), QStringLiteral("戊"), kNow.addDays(1)).number;

    struct Case {
        const char* what;
        BackgroundListFilter filter;
        QStringList expected;
    };
    // Results are ordered by number descending: cs0506235959 (lateToday) comes before cs0506143107
    // (retired), which comes before cs0504143207 (older). A day range includes rows up to 23:59:59
    // of its last day.
    const Case cases[] = {
        {"today in use, newest number first", {today, today, UsedFilter::InUse, QStringLiteral("B超1")}, {lateToday}},
        {"retired", {today, today, UsedFilter::Retired, QStringLiteral("B超1")}, {retired}},
        {"all states, by number descending", {today, today, UsedFilter::All, QStringLiteral("B超1")},
            {lateToday, retired}},
        {"three days", {today.addDays(-2), today, UsedFilter::All, QStringLiteral("B超1")},
            {lateToday, retired, older}},
        {"another room", {today, today, UsedFilter::All, QStringLiteral("B超2")}, {otherRoom}},
        {"所有诊室 is a room name like any other", {today.addDays(-2), today.addDays(1), UsedFilter::All,
             QStringLiteral("所有诊室")}, {}},
        {"tomorrow", {today.addDays(1), today.addDays(1), UsedFilter::InUse, QStringLiteral("B超1")}, {tomorrow}},
    };
    // The case text is streamed into the failure message so a failing row can be identified.
    for (const Case& c : cases)
        EXPECT_EQ(numbers(c.filter), c.expected) << c.what;
}

// A second row sits beside the edited one so each statement can be seen to change only the row it
// names.
TEST_P(BackgroundEntryTableTest, PlainStatementsChangeOneRow)
{
    const QString number = add(QStringLiteral("B超1"), QStringLiteral("张三")).number;
    const QString other = add(QStringLiteral("B超2"), QStringLiteral("李四")).number;
    table->setImageCount(number, 3);
    table->rename(number, QStringLiteral("张三丰"));
    table->setUsed(number, false);
    std::optional<BackgroundEntry> entry = table->find(number);
    EXPECT_EQ(entry->imageCount, 3);
    EXPECT_EQ(entry->name, QStringLiteral("张三丰"));
    EXPECT_FALSE(entry->used);
    table->remove(number);
    EXPECT_FALSE(table->find(number));
    EXPECT_EQ(table->find(other)->name, QStringLiteral("李四"));
    EXPECT_EQ(table->find(other)->imageCount, 0);
}

// Each instantiation is named by engineName, so failures show which engine ran.
INSTANTIATE_TEST_SUITE_P(Engines, BackgroundEntryTableTest, ::testing::ValuesIn(test::testEngines()),
    [](const auto& info) { return test::engineName(info.param); });

}  // namespace
}  // namespace rezori
