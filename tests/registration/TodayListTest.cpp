/*
 * Tests the today list: its search by room and date range, its opening days, its fallback from a
 * configured select, its site parameters, and the rules for cell colours and icons. SetUp writes
 * an empty config.xml for TSystemParams and adds four examinations: T1 and T2 today in B超1, T3
 * today in B超2, and T4 yesterday in B超1. add() inserts each row and then records its last edit
 * with the room and time. The TodayListCells test uses only pure functions and needs no database.
 */
#include "registration/TodayList.h"
#include "registration/TodayListCells.h"
#include "registration/TodayListQuery.h"

#include "core/config/CoreKeys.h"
#include "core/database/NamedParameters.h"
#include "core/database/Statement.h"
#include "core/database/TestDatabases.h"
#include "record/PatientTable.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace rezori {
namespace {

// Examinations of two rooms on several days.
class TodayListTest : public ::testing::TestWithParam<DatabaseEngine> {
protected:
    void SetUp() override
    {
        database = std::make_unique<test::ScratchDatabase>(GetParam());
        connection = database->connect();
        test::createProgramTables(*connection, {schema::Database::Main});
        // TSystemParams is given a config file that holds only an empty root element, so every
        // setting starts unset.
        QFile config(folder.filePath(QStringLiteral("config.xml")));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<config/>\n");
        config.close();
        params = std::make_unique<TSystemParams>(config.fileName());
        const QDateTime now = QDateTime::currentDateTime();
        add(QStringLiteral("T1"), QStringLiteral("今天一"), QStringLiteral("B超1"), now, true);
        add(QStringLiteral("T2"), QStringLiteral("今天二"), QStringLiteral("B超1"), now, false);
        add(QStringLiteral("T3"), QStringLiteral("别的诊室"), QStringLiteral("B超2"), now, true);
        add(QStringLiteral("T4"), QStringLiteral("昨天"), QStringLiteral("B超1"), now.addDays(-1), true);
    }

    void add(const QString& number, const QString& name, const QString& room, const QDateTime& edited, bool unprinted)
    {
        NewExaminationRow row;
        row.csid = number;
        row.name = name;
        row.workRoomName = room;
        row.examinationDate = edited;
        // The flag is true for T1, T3 and T4 and false for T2. Searching with true keeps only
        // flagged rows.
        row.repeatExamination = unprinted;
        const PatientTable table(*connection);
        table.markLastEdit(table.insert(row), room, edited);
    }

    QStringList numbers(const QList<QSqlRecord>& rows) const
    {
        QStringList result;
        for (const QSqlRecord& row : rows)
            result << row.value(QStringLiteral("csid")).toString();
        return result;
    }

    QTemporaryDir folder;
    std::unique_ptr<test::ScratchDatabase> database;
    std::unique_ptr<Connection> connection;
    std::unique_ptr<TSystemParams> params;
};

TEST_P(TodayListTest, DefaultSelectListsTheRoomsDaysNewestFirst)
{
    const TodayList list(*connection, *params, QStringLiteral("B超1"));
    const QDate today = QDate::currentDate();
    // T3 is left out as another room and T4 as yesterday's; T2 is expected before T1.
    const QList<QSqlRecord> rows = list.search(today, today, false);
    EXPECT_EQ(numbers(rows), (QStringList {QStringLiteral("T2"), QStringLiteral("T1")}));
    // The default select must provide each of these columns.
    for (const char* column : {"name", "打印次数", "申请单", "重复检查", "capReportstatus", "WeriteReportStatus", "id"})
        EXPECT_GE(rows.first().indexOf(QString::fromUtf8(column)), 0) << column;
    // The first row is T2, whose flag is false, so its 重复检查 cell reads 否.
    EXPECT_EQ(rows.first().value(QStringLiteral("重复检查")).toString(), QStringLiteral("否"));
    // With the start moved back a day and true passed, T4 and T1 are listed, while T2 drops out
    // for its false flag.
    EXPECT_EQ(numbers(list.search(today.addDays(-1), today, true)),
        (QStringList {QStringLiteral("T4"), QStringLiteral("T1")}));
}

TEST_P(TodayListTest, OpeningDaysFollowTheSetting)
{
    const TodayList list(*connection, *params, QStringLiteral("B超1"));
    // A fixed date keeps the expectations independent of the day the test runs.
    const QDate today(2026, 3, 1);
    // By default the list opens on the given day only.
    EXPECT_EQ(list.openingDays(today).from.date(), today);
    writeBool(*params, keys::TodayListAroundToday, true);
    // With TodayListAroundToday set, the range starts the day before and ends at 23:59:59 on the
    // day after.
    EXPECT_EQ(list.openingDays(today).from.date(), today.addDays(-1));
    EXPECT_EQ(list.openingDays(today).to, QDateTime(today.addDays(1), QTime(23, 59, 59)));
}

// A configured select is used when it is one SELECT ending with its FROM;
// anything else falls back to the default and still lists only the room.
TEST_P(TodayListTest, ConfiguredSelectIsUsedOnlyWhenItIsOneSelect)
{
    const NamedParameters named(*connection);
    const TodayList list(*connection, *params, QStringLiteral("B超1"));
    const QDate today = QDate::currentDate();

    named.WriteNamedParam(
        QStringLiteral("sql_TodayList"), QStringLiteral("select csid, name AS 姓名, id from patient"));
    QList<QSqlRecord> rows = list.search(today, today, false);
    EXPECT_EQ(numbers(rows), (QStringList {QStringLiteral("T2"), QStringLiteral("T1")}));
    EXPECT_GE(rows.first().indexOf(QStringLiteral("姓名")), 0);
    EXPECT_LT(rows.first().indexOf(QStringLiteral("打印次数")), 0);

    // Each text adds a condition, a second statement, a trailing comment, a non-select statement
    // or a select into. Each must fall back to the default select, giving the same two rows and
    // the 打印次数 column.
    const char* refused[] = {
        "select csid from patient where 1=1 or LastEditRoom <> ''",
        "select csid from patient; delete from patient",
        "select csid from patient --",
        "delete from patient",
        "select csid into copied from patient",
    };
    for (const char* text : refused) {
        named.WriteNamedParam(QStringLiteral("sql_TodayList"), QString::fromUtf8(text));
        rows = list.search(today, today, false);
        EXPECT_EQ(numbers(rows), (QStringList {QStringLiteral("T2"), QStringLiteral("T1")})) << text;
        EXPECT_GE(rows.first().indexOf(QStringLiteral("打印次数")), 0) << text;
    }
}

TEST_P(TodayListTest, NameColumnAndPartWidthFromTheSiteParameters)
{
    const TodayList list(*connection, *params, QStringLiteral("B超1"));
    // The name column index is 1 until one is stored.
    EXPECT_EQ(list.nameColumnIndex(), 1);
    // Non-numeric and negative texts are refused. Digits surrounded by spaces are accepted and
    // stored.
    EXPECT_FALSE(list.storeNameColumnIndex(QStringLiteral("二")));
    EXPECT_FALSE(list.storeNameColumnIndex(QStringLiteral("-1")));
    EXPECT_TRUE(list.storeNameColumnIndex(QStringLiteral(" 3 ")));
    EXPECT_EQ(list.nameColumnIndex(), 3);
    // The part column width is 16 by default, and the named parameter 检查部位宽度 overrides it.
    EXPECT_EQ(list.partColumnWidth(), 16);
    NamedParameters(*connection).WriteNamedParam(QStringLiteral("检查部位宽度"), QStringLiteral("30"));
    EXPECT_EQ(list.partColumnWidth(), 30);
}

INSTANTIATE_TEST_SUITE_P(Engines, TodayListTest, ::testing::ValuesIn(test::testEngines()),
    [](const auto& info) { return test::engineName(info.param); });

TEST(TodayListCells, NameCellAndIconsByCaptureAndReport)
{
    struct Case {
        int capture, report;
        std::optional<CellColours> name;
        const char* captureIcon;
        const char* reportIcon;
    };
    const QColor white(255, 255, 255);
    // Capture and report states 0 and 1 choose both the name cell colours and the icons. A capture
    // state of 2 gives no name colours and a null capture icon, which EXPECT_STREQ accepts as
    // equal to nullptr.
    const Case cases[] = {
        {0, 0, CellColours {QColor(0xF4, 0xF0, 0x97), QColor(0, 0, 0x80)}, "灰采.bmp", "灰写.bmp"},
        {1, 0, CellColours {QColor(0, 0, 255), white}, "红采.bmp", "灰写.bmp"},
        {0, 1, CellColours {QColor(255, 0, 0), white}, "灰采.bmp", "红写.bmp"},
        {1, 1, CellColours {QColor(0xF4, 0x55, 0x20), white}, "红采.bmp", "红写.bmp"},
        {2, 1, std::nullopt, nullptr, "红写.bmp"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nameCellColours(c.capture, c.report), c.name) << c.capture << c.report;
        EXPECT_STREQ(captureIconFile(c.capture), c.captureIcon);
        EXPECT_STREQ(reportIconFile(c.report), c.reportIcon);
    }
    // The row background differs between state 2 and state 0. Passing true gives a green
    // background with white text.
    EXPECT_EQ(todayRowColours(2, false).background, QColor(0xE4, 0xE7, 0xFC));
    EXPECT_EQ(todayRowColours(0, false).background, QColor(0xF4, 0xF0, 0x97));
    EXPECT_EQ(todayRowColours(0, true), (CellColours {QColor(0x3A, 0x9E, 0x5E), white}));
}

}  // namespace
}  // namespace rezori
