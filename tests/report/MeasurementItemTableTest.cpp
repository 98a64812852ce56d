/*
 * Exercises MeasurementItemTable, which keeps measurement items per category in the 测量 table with
 * an order number xh, on each database engine under test. Every test gets a fresh scratch database
 * with the program tables. It changes items through add, rename, remove, move and renumber, then
 * reads them back through items and categories. A change answers std::nullopt when done and a
 * message when refused.
 */
#include "report/measurement/MeasurementItemTable.h"
#include "core/database/Statement.h"
#include "core/database/TestDatabases.h"
#include "core/database/schema/SchemaBuilder.h"

#include <gtest/gtest.h>

namespace rezori {
namespace {

using test::ScratchDatabase;
using Move = MeasurementItemTable::Move;

const QString kHeart = QStringLiteral("心脏");

// Parameterised by engine so the same calls run against each database the tests support.
class MeasurementItemTableTest : public ::testing::TestWithParam<DatabaseEngine> {
protected:
    void SetUp() override
    {
        database = std::make_unique<ScratchDatabase>(GetParam());
        connection = database->connect(QStringLiteral("mainconnect"));
        test::createProgramTables(*connection, {schema::Database::Main});
        table = std::make_unique<MeasurementItemTable>(*connection);
    }

    // The category's items as "item=xh", in the list's order.
    QStringList order(const QString& category = kHeart) const
    {
        QStringList rows;
        for (const MeasurementItem& row : table->items(category))
            rows << row.item + QLatin1Char('=') + QString::number(row.xh);
        return rows;
    }

    void addItems(const QStringList& items) const
    {
        // Any refusal message fails the test, naming the item.
        for (const QString& item : items)
            ASSERT_EQ(table->add(kHeart, item, QString()), std::nullopt) << item.toStdString();
    }

    std::unique_ptr<ScratchDatabase> database;
    std::unique_ptr<Connection> connection;
    std::unique_ptr<MeasurementItemTable> table;
};

TEST_P(MeasurementItemTableTest, ItemsAreAddedAtTheEndOfTheirCategoryAndRenamedDeletedWithinIt)
{
    // Names and candidates are trimmed, so " 射血分数 " is stored as 射血分数. New items get xh 1 and 2 in
    // the order added, and the same name is allowed in another category.
    addItems({QStringLiteral("左室舒张末径{mm}"), QStringLiteral(" 射血分数 ")});
    ASSERT_EQ(table->add(QStringLiteral("肝脏"), QStringLiteral("大小"), QStringLiteral(" 正常;增大 ")), std::nullopt);
    ASSERT_EQ(table->add(QStringLiteral("肝脏"), QStringLiteral("射血分数"), QString()), std::nullopt);
    // A row of a Windows station without a category or item shows nowhere.
    Statement(*connection, QStringLiteral("insert into 测量 (clClass, item, xh) values (:c, :i, 9)"))
        .bind(QStringLiteral(":c"), QStringLiteral(" "))
        .bind(QStringLiteral(":i"), QStringLiteral("空类"))
        .exec();
    Statement(*connection, QStringLiteral("insert into 测量 (clClass, item, xh) values (:c, '', 0)"))
        .bind(QStringLiteral(":c"), kHeart)
        .exec();

    QStringList categories {QStringLiteral("肝脏"), QStringLiteral("心脏")};
    // QStringList::sort gives the order categories is expected to return.
    categories.sort();
    EXPECT_EQ(table->categories(), categories);
    EXPECT_EQ(order(), (QStringList {QStringLiteral("左室舒张末径{mm}=1"), QStringLiteral("射血分数=2")}));
    const std::vector<MeasurementItem> liver = table->items(QStringLiteral("肝脏"));
    ASSERT_EQ(liver.size(), 2u);
    EXPECT_EQ(liver[0].candidates, QStringLiteral("正常;增大"));

    // Renaming with candidates replaces them; renaming with std::nullopt keeps them. So "55;60"
    // stays, and the item keeps its xh 2.
    ASSERT_EQ(table->rename(kHeart, QStringLiteral("射血分数"), QStringLiteral("EF"), QStringLiteral("55;60")),
        std::nullopt);
    ASSERT_EQ(table->rename(kHeart, QStringLiteral("EF"), QStringLiteral("EF"), std::nullopt), std::nullopt);
    EXPECT_EQ(order(), (QStringList {QStringLiteral("左室舒张末径{mm}=1"), QStringLiteral("EF=2")}));
    EXPECT_EQ(table->items(kHeart)[1].candidates, QStringLiteral("55;60"));
    EXPECT_EQ(table->items(QStringLiteral("肝脏"))[1].item, QStringLiteral("射血分数"));  // other category untouched

    // remove affects only the named category; the liver's 射血分数 stays.
    table->remove(kHeart, QStringLiteral("EF"));
    EXPECT_EQ(order(), QStringList {QStringLiteral("左室舒张末径{mm}=1")});
    EXPECT_EQ(table->items(QStringLiteral("肝脏")).size(), 2u);
}

TEST_P(MeasurementItemTableTest, RefusedChangesWriteNothing)
{
    addItems({QStringLiteral("射血分数"), QStringLiteral("心率")});
    // Every refusal is made before any check, so the final order shows none of them wrote
    // anything. 101 x's is over the name limit, and " 心率" clashes once trimmed.
    const struct {
        const char* name;
        std::optional<QString> refusal;
    } cases[] = {
        {"no category", table->add(QString(), QStringLiteral("新项目"), QString())},
        {"blank name", table->add(kHeart, QStringLiteral("   "), QString())},
        {"name taken", table->add(kHeart, QStringLiteral(" 心率"), QString())},
        {"name too long", table->add(kHeart, QString(101, QLatin1Char('x')), QString())},
        {"rename onto another", table->rename(kHeart, QStringLiteral("射血分数"), QStringLiteral("心率"), std::nullopt)},
        {"rename to blank", table->rename(kHeart, QStringLiteral("射血分数"), QStringLiteral(" "), std::nullopt)},
    };
    for (const auto& refused : cases)
        EXPECT_TRUE(refused.refusal.has_value()) << refused.name;
    EXPECT_EQ(order(), (QStringList {QStringLiteral("射血分数=1"), QStringLiteral("心率=2")}));
}

TEST_P(MeasurementItemTableTest, MovesSwapNeighboursByPositionAndRenumberingFollowsTheOrder)
{
    addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});

    // Moving C up trades places and numbers with B. The first row moved up takes 0 and the last
    // row moved down takes one more, so each keeps its place. The move of A down in between leaves
    // C=1 and A=2.
    table->move(kHeart, QStringLiteral("C"), Move::Up);
    EXPECT_EQ(order(), (QStringList {QStringLiteral("A=1"), QStringLiteral("C=2"), QStringLiteral("B=3")}));
    table->move(kHeart, QStringLiteral("A"), Move::Up);  // the first row up gets 0 and stays first
    EXPECT_EQ(order(), (QStringList {QStringLiteral("A=0"), QStringLiteral("C=2"), QStringLiteral("B=3")}));
    table->move(kHeart, QStringLiteral("A"), Move::Down);
    EXPECT_EQ(order(), (QStringList {QStringLiteral("C=1"), QStringLiteral("A=2"), QStringLiteral("B=3")}));
    table->move(kHeart, QStringLiteral("B"), Move::Down);  // the last row down has no neighbour
    EXPECT_EQ(order(), (QStringList {QStringLiteral("C=1"), QStringLiteral("A=2"), QStringLiteral("B=4")}));
    // An item that does not exist changes nothing.
    table->move(kHeart, QStringLiteral("不存在"), Move::Up);
    EXPECT_EQ(order().size(), 3);

    // Positions count, not the stored numbers: gaps and ties are put right.
    Statement(*connection, QStringLiteral("update 测量 set xh=7")).exec();
    table->renumber(kHeart);
    EXPECT_EQ(order(), (QStringList {QStringLiteral("A=1"), QStringLiteral("B=2"), QStringLiteral("C=3")}));
    ASSERT_EQ(table->add(kHeart, QStringLiteral("D"), QString()), std::nullopt);
    EXPECT_EQ(order().last(), QStringLiteral("D=4"));
}

// Each engine from testEngines gets its own instance, named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, MeasurementItemTableTest, ::testing::ValuesIn(test::testEngines()),
    [](const ::testing::TestParamInfo<DatabaseEngine>& info) { return test::engineName(info.param); });

}  // namespace
}  // namespace rezori
