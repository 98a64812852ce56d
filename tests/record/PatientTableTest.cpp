/*
 * Runs PatientTable and the examination procedures on each test engine over a scratch examination
 * schema. Helpers insert a minimal row, read one column through loadById, and overwrite one column
 * with direct SQL. The tests cover holds keyed by name and room across two connections, and print
 * counting on exactly one id. They also cover clearing capture and write marks for one room only,
 * and deleting an empty examination only if it is still empty when the delete runs.
 */
#include "RecordFixture.h"

#include "core/Error.h"
#include "core/database/Statement.h"
#include "record/ExaminationProcedures.h"
#include "record/PatientTable.h"

#include <gtest/gtest.h>

namespace rezori {
namespace {

class PatientTableTest : public ::testing::TestWithParam<DatabaseEngine> {
protected:
    void SetUp() override
    {
        database = std::make_unique<test::ScratchDatabase>(GetParam());
        connection = database->connect(QStringLiteral("超声一室"));
        test::createExaminationSchema(*connection);
    }

    // Inserts a row named 未命名 in the given room, dated now, and returns the id that insert
    // reports.
    int insert(const char* csid, const char* room = "超声一室")
    {
        NewExaminationRow row;
        row.csid = QString::fromLatin1(csid);
        row.name = QStringLiteral("未命名");
        row.workRoomName = QString::fromUtf8(room);
        row.examinationDate = QDateTime::currentDateTime();
        return PatientTable(*connection).insert(row);
    }

    QVariant column(int id, const char* name)
    {
        // Dereferences loadById's result, so the id must exist.
        return PatientTable(*connection).loadById(id)->value(QString::fromLatin1(name));
    }

    void set(int id, const char* assignment, const QVariant& value)
    {
        // The column is spliced into the SQL text, so callers pass fixed names; only the value and
        // the id are bound.
        Statement(*connection, QStringLiteral("update patient set %1 = :value where id = :id").arg(QString::fromLatin1(assignment)))
            .bind(QStringLiteral(":value"), value)
            .bind(QStringLiteral(":id"), id)
            .exec();
    }

    std::unique_ptr<test::ScratchDatabase> database;
    std::unique_ptr<Connection> connection;
};

// The same name in two rooms: a holder is the name and room pair, so these count as different
// holders.
const Holder kFirstRoom{QStringLiteral("张医生"), QStringLiteral("超声一室")};
const Holder kSecondRoom{QStringLiteral("张医生"), QStringLiteral("超声二室")};

// Two stations on their own connections, one account in two rooms.
TEST_P(PatientTableTest, OneNameInTwoRoomsIsTwoHolders)
{
    const int id = insert("cs-1");
    const std::unique_ptr<Connection> second = database->connect(QStringLiteral("超声二室"));
    const PatientTable first(*connection);
    const PatientTable other(*second);

    // The second room cannot hold or write while the first holds, and it sees the holder as "name
    // (room)".
    ASSERT_TRUE(first.hold(id, kFirstRoom));
    EXPECT_FALSE(other.hold(id, kSecondRoom));
    EXPECT_EQ(other.heldByOther(id, kSecondRoom), QStringLiteral("张医生 (超声一室)"));
    EXPECT_EQ(first.heldByOther(id, kFirstRoom), std::nullopt);
    EXPECT_EQ(other.saveCheck(id, kSecondRoom)->otherHolder, QStringLiteral("张医生 (超声一室)"));

    const SaveColumns columns{{QStringLiteral("name"), QStringLiteral("二室写的")}};
    EXPECT_FALSE(other.write(id, kSecondRoom, columns));
    EXPECT_FALSE(other.storeName(id, kSecondRoom, QStringLiteral("二室写的")));
    EXPECT_EQ(column(id, "name").toString(), QStringLiteral("未命名"));
    EXPECT_TRUE(first.write(id, kFirstRoom, {{QStringLiteral("name"), QStringLiteral("一室写的")}}));
    EXPECT_EQ(column(id, "name").toString(), QStringLiteral("一室写的"));

    // A release by a non-holder leaves the lock set. Only the holder's release frees the row,
    // after which the second room holds it, LastEditRoom records it, and the first room can no
    // longer write.
    other.release(id, kSecondRoom);
    EXPECT_TRUE(column(id, "lock").toBool());
    first.release(id, kFirstRoom);
    EXPECT_FALSE(column(id, "lock").toBool());
    EXPECT_TRUE(other.hold(id, kSecondRoom));
    EXPECT_EQ(column(id, "LastEditRoom").toString(), QStringLiteral("超声二室"));
    EXPECT_FALSE(first.write(id, kFirstRoom, columns));
}

TEST_P(PatientTableTest, APrintIsCountedOnExactlyTheRowOfItsId)
{
    const int id = insert("cs-1");
    const int other = insert("cs-2");
    const auto procedures = examinationProcedures(*connection);
    // Our own procedure goes by the id; the number is for the site's procedure only.
    procedures->sp_PrintCountAutoInc(id, QStringLiteral("cs-2"));
    // Two calls count 2 on id's row and leave the other row null. An id larger than both ids
    // cannot exist and throws Error.
    procedures->sp_PrintCountAutoInc(id, QStringLiteral("cs-2"));
    EXPECT_EQ(column(id, "PrintedCount").toInt(), 2);
    EXPECT_TRUE(column(other, "PrintedCount").isNull());
    EXPECT_THROW(procedures->sp_PrintCountAutoInc(id + other + 1, QStringLiteral("cs-1")), Error);
}

TEST_P(PatientTableTest, ClearingARoomsMarksLeavesOtherRooms)
{
    const int mine = insert("cs-1");
    const int other = insert("cs-2", "超声二室");
    const PatientTable table(*connection);
    // The last-edit room decides which rows the procedure clears. With both marks set on both
    // rows, 超声二室's row still sums to 2 afterwards.
    table.markLastEdit(mine, QStringLiteral("超声一室"), QDateTime::currentDateTime());
    table.markLastEdit(other, QStringLiteral("超声二室"), QDateTime::currentDateTime());
    for (int id : {mine, other}) {
        table.setMark(RoomMark::Capture, id);
        table.setMark(RoomMark::Write, id);
    }
    examinationProcedures(*connection)->sp_cleareCapAndWriteStatus(QStringLiteral("超声一室"));
    EXPECT_EQ(column(mine, "capReportstatus").toInt() + column(mine, "WeriteReportStatus").toInt(), 0);
    EXPECT_EQ(column(other, "capReportstatus").toInt() + column(other, "WeriteReportStatus").toInt(), 2);
}

// A candidate another station used between the listing and the delete stays.
TEST_P(PatientTableTest, AnEmptyExaminationFilledMeanwhileIsNotDeleted)
{
    struct Change {
        const char* column;
        QVariant value;
    };
    // Each change makes a row non-empty: a name other than 未命名, text in either report column, a
    // print count, or a hold.
    const Change changes[] = {
        {"name", QStringLiteral("王五")},
        {"jinchasuojian", QStringLiteral("肝脏大小正常")},
        {"jianchajielun", QStringLiteral("未见异常")},
        {"PrintedCount", 1},
        {"lock", true},
    };
    const PatientTable table(*connection);
    const DayRange today = DayRange::of(QDate::currentDate(), QDate::currentDate());
    int number = 0;
    for (const Change& change : changes) {
        const int id = insert(QStringLiteral("cs-%1").arg(++number).toLatin1().constData());
        // Every earlier row was changed, so the fresh row is the only candidate.
        ASSERT_EQ(table.emptyCandidates(QStringLiteral("超声一室"), today).size(), 1) << change.column;
        set(id, change.column, change.value);
        // The row changed after the listing, so the delete refuses, the row stays, and it leaves
        // the candidates.
        EXPECT_FALSE(table.deleteIfEmpty(id)) << change.column;
        EXPECT_TRUE(table.loadById(id).has_value()) << change.column;
        EXPECT_TRUE(table.emptyCandidates(QStringLiteral("超声一室"), today).isEmpty()) << change.column;
    }
    // Whitespace-only report text still counts as empty, so this row is deleted.
    const int empty = insert("cs-empty");
    set(empty, "jinchasuojian", QStringLiteral("  "));
    EXPECT_TRUE(table.deleteIfEmpty(empty));
    EXPECT_FALSE(table.loadById(empty).has_value());
}

INSTANTIATE_TEST_SUITE_P(Engines, PatientTableTest, ::testing::ValuesIn(test::testEngines()),
    [](const ::testing::TestParamInfo<DatabaseEngine>& info) { return test::engineName(info.param); });

}  // namespace
}  // namespace rezori
