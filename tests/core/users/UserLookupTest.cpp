/*
 * Tests UserDirectory's read paths: loading one user's rights from the role columns, the ordered
 * list of displayed users, lookups between name and number, and the per-user logged-in flag and
 * input method.
 */
#include "UserDatabase.h"

#include "core/database/Statement.h"

namespace rezori {
namespace {

class UserLookupTest : public test::UserDatabaseTest { };

TEST_P(UserLookupTest, EachRightIsReadFromItsOwnColumn)
{
    int number = 100;
    // Each right gets its own role and row, numbered from 100 up, so every loaded TLoginQX must
    // show exactly that one right as set.
    for (const RightColumn& right : rightColumns()) {
        addRole(number, QString::fromLatin1(right.column), {right.column});
        addRow(number, QString::fromLatin1(right.column), QString(), number);
        const TLoginQX rights = users->LoadUserRights(number);
        EXPECT_EQ(rights.number, QString::number(number));
        EXPECT_EQ(rights.name, QString::fromLatin1(right.column));
        for (const RightColumn& other : rightColumns())
            EXPECT_EQ(rights.*other.field, &other == &right) << right.column << " row, " << other.column << " field";
        // Only a role that locks printed reports starts without the exception.
        EXPECT_EQ(rights.exceptionGranted, qstrcmp(right.column, "B_DisablReportAfterPrint") != 0);
        ++number;
    }
    // A number with no row yields "-1".
    EXPECT_EQ(users->LoadUserRights(404).number, QStringLiteral("-1"));
}

TEST_P(UserLookupTest, TheLoginListShowsDisplayedUsersInTheirOrder)
{
    // 王五 is hidden and shares index 2 with 赵六, so the list, ordered by displayIndex, reads 13, 15,
    // 12 without 14.
    const struct {
        int number;
        const char* name;
        bool shown;
        int index;
    } rows[] = {{12, "张三", true, 3}, {13, "李四", true, 1}, {14, "王五", false, 2}, {15, "赵六", true, 2}};
    for (const auto& row : rows) {
        addRow(row.number, QString::fromUtf8(row.name), QString());
        Statement(*connection,
            QStringLiteral("update csdoctor set Bdisplay = :shown, displayIndex = :index where 工号 = :number"))
            .bind(QStringLiteral(":shown"), row.shown)
            .bind(QStringLiteral(":index"), row.index)
            .bind(QStringLiteral(":number"), row.number)
            .exec();
    }
    QStringList listed;
    for (const UserEntry& entry : users->displayedUsers())
        listed << entry.name + QLatin1Char('/') + QString::number(entry.number);
    EXPECT_EQ(listed, (QStringList {QStringLiteral("李四/13"), QStringLiteral("赵六/15"), QStringLiteral("张三/12")}));

    // Hidden users are still found by name, and text shaped like a condition finds no one.
    EXPECT_EQ(users->numberOfName(QStringLiteral("王五")), 14);
    EXPECT_EQ(users->nameOfNumber(15), QStringLiteral("赵六"));
    EXPECT_FALSE(users->numberOfName(QStringLiteral("' or 1=1 --")).has_value());
    EXPECT_FALSE(users->nameOfNumber(99).has_value());
}

TEST_P(UserLookupTest, LoggedInFlagAndInputMethodBelongToTheirUser)
{
    addRow(12, QStringLiteral("张三"), QString());
    addRow(13, QStringLiteral("李四"), QString());

    // Setting the flag by name touches only that user's row.
    users->SetLoggedIn(QStringLiteral("张三"), true);
    EXPECT_TRUE(stored("Logined", 12).toBool());
    EXPECT_FALSE(stored("Logined", 13).toBool());
    users->SetLoggedIn(QStringLiteral("张三"), false);
    EXPECT_FALSE(stored("Logined", 12).toBool());

    users->setInputMethod(12, QStringLiteral("pinyin"));
    EXPECT_EQ(users->inputMethod(12), QStringLiteral("pinyin"));
    EXPECT_TRUE(users->inputMethod(13).isEmpty());
    // An unknown number has no input method, the same as a user who never set one.
    EXPECT_TRUE(users->inputMethod(99).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, UserLookupTest, ::testing::ValuesIn(test::testEngines()), test::engineTestName);

}  // namespace
}  // namespace rezori
