/*
 * Drives UserDirectory's login checks against a scratch database built once per engine. checkLogin
 * matches a typed name, number and password to one csdoctor row and fills a TLoginQX with that
 * row's rights; checkSwitch does the same from the name alone; verifySecondPassword checks the
 * second password. The fixture's rows carry hashes made by hashPassword, while helper rows with
 * clear text stand for older or Windows-written data. Through stored(), the tests check that a
 * successful check replaces such text with a hash, except on a database without the hashing
 * parameter, where nothing changes until hashAllPasswords runs.
 */
#include "UserDatabase.h"

#include "core/Error.h"
#include "core/database/Statement.h"
#include "core/database/schema/SchemaModel.h"
#include "core/users/PasswordHash.h"
#include "core/users/SitePasswordHashing.h"

namespace rezori {
namespace {

// Two users with hashed passwords and different roles, and an old row with
// no password at all.
class LoginTest : public test::UserDatabaseTest {
protected:
    void SetUp() override
    {
        UserDatabaseTest::SetUp();
        // Role 1 grants editing and locks printed reports, and role 2 grants only system setup, so
        // a login that picked up role 2's rights would show B_SysSetup as true.
        addRole(1, QStringLiteral("医师"), {"B_EditReport", "B_DisablReportAfterPrint"});
        addRole(2, QStringLiteral("主任"), {"B_SysSetup"});
        addRow(12, QStringLiteral("张三"), hashPassword(QStringLiteral("zs-pass")), 1);
        addRow(13, QStringLiteral("李四"), hashPassword(QStringLiteral("ls-pass")), 2);
        // An empty stored password: the login check lets it match only an empty typed password, as
        // the two 赵六 cases below expect.
        addRow(15, QStringLiteral("赵六"), QString(), 1);
    }
};

// The number stays text because checkLogin receives it as typed, which lets cases pass values that
// are no integers.
struct LoginCase {
    const char* label;
    const char* name;
    const char* number;
    const char* password;
    LoginCheck expected;
};

TEST_P(LoginTest, NameNumberAndPasswordMustAllBelongToOneUser)
{
    // Every mismatch, whichever of the three values is off, yields WrongPassword rather than a
    // result of its own, and an unknown user is treated the same way; only a name that is empty
    // after trimming gets EmptyName.
    const LoginCase cases[] = {
        {"consistent user, right password", "张三", "12", "zs-pass", LoginCheck::Accepted},
        {"consistent user, wrong password", "张三", "12", "ls-pass", LoginCheck::WrongPassword},
        {"consistent user, empty password", "张三", "12", "", LoginCheck::WrongPassword},
        {"name of one user, number and password of another", "张三", "13", "ls-pass", LoginCheck::WrongPassword},
        {"name and password of one user, number of another", "张三", "13", "zs-pass", LoginCheck::WrongPassword},
        {"unknown user, empty password", "王五", "99", "", LoginCheck::WrongPassword},
        {"known name, unknown number, empty password", "张三", "99", "", LoginCheck::WrongPassword},
        {"old row without password, empty typed", "赵六", "15", "", LoginCheck::Accepted},
        {"old row without password, something typed", "赵六", "15", "x", LoginCheck::WrongPassword},
        {"number that is an expression", "张三", "1 or 1=1", "zs-pass", LoginCheck::WrongPassword},
        {"name that is an expression", "' or '1'='1", "12", "zs-pass", LoginCheck::WrongPassword},
        {"empty name", "", "12", "zs-pass", LoginCheck::EmptyName},
        {"blank name", "  ", "12", "zs-pass", LoginCheck::EmptyName},
    };
    for (const LoginCase& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh TLoginQX per case, so each refused case is checked on rights that no earlier
        // case filled.
        TLoginQX rights;
        EXPECT_EQ(users->checkLogin(
                      QString::fromUtf8(c.name), QString::fromUtf8(c.number), QString::fromUtf8(c.password), &rights),
            c.expected);
        // A refused login must leave the rights object not logged in.
        if (c.expected != LoginCheck::Accepted) {
            EXPECT_FALSE(rights.loggedIn());
            continue;
        }
        // The rights are those of the row the name and number named.
        EXPECT_EQ(rights.name, QString::fromUtf8(c.name));
        EXPECT_EQ(rights.number, QString::fromUtf8(c.number));
        // Both accepted rows use role 1, which grants B_EditReport but not B_SysSetup.
        EXPECT_TRUE(rights.B_EditReport);
        EXPECT_FALSE(rights.B_SysSetup);
        EXPECT_FALSE(rights.exceptionGranted);  // the role locks printed reports
    }
}

TEST_P(LoginTest, NumbersThatAreNoIntegersAreRefusedBeforeAnyStatementRuns)
{
    // Closing the connection makes every statement throw, which the next line confirms; a number
    // that still gets WrongPassword without throwing was therefore refused before the database was
    // touched.
    connection->database().close();
    ASSERT_THROW(users->LoadUserRights(12), Error);  // any statement would now fail
    // Text with conditions or a second statement, an empty string, a trailing letter, hexadecimal
    // and exponent notation all count as no integer.
    for (const char* number : {"1 or 1=1", "12; drop table csdoctor", "", "12a", "0x0C", "1e3"}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(
            users->checkLogin(QStringLiteral("张三"), QString::fromUtf8(number), QStringLiteral("zs-pass"), nullptr),
            LoginCheck::WrongPassword);
    }
}

TEST_P(LoginTest, AUserWithoutARowInTheUserViewGetsNumberMinusOneAndNoRights)
{
    // Older databases join the roles without keeping users whose role is gone.
    std::string select = schema::programSchema().view(QStringLiteral("vusermanger"))->select;
    // Nine is the length of "LEFT JOIN", so the first left join becomes an inner join and the view
    // drops rows whose role is missing.
    select.replace(select.find("LEFT JOIN"), 9, "JOIN");
    Statement::run(*connection, QStringLiteral("drop view vusermanger"));
    Statement::run(*connection, QStringLiteral("create view vusermanger as ") + QString::fromStdString(select));
    // Role 77 does not exist, so this row's password is in csdoctor but the rebuilt view has no
    // row for it.
    addRow(16, QStringLiteral("钱七"), hashPassword(QStringLiteral("qq")), 77);

    TLoginQX rights;
    // Preset to true so the test shows that the check clears rights it cannot load, instead of
    // leaving what was already there.
    rights.B_SysSetup = true;
    EXPECT_EQ(users->checkLogin(QStringLiteral("钱七"), QStringLiteral("16"), QStringLiteral("qq"), &rights),
        LoginCheck::Accepted);
    EXPECT_EQ(rights.number, QStringLiteral("-1"));
    EXPECT_TRUE(rights.name.isEmpty());
    for (const RightColumn& right : rightColumns())
        EXPECT_FALSE(rights.*right.field) << right.column;
    // Rows that still join keep loading normally.
    EXPECT_EQ(users->LoadUserRights(12).number, QStringLiteral("12"));
}

TEST_P(LoginTest, SwitchingUserChecksThePasswordOfTheChosenNamesOnlyRow)
{
    // Two rows with one name and one password, neither with a role.
    addRow(30, QStringLiteral("同名"), hashPassword(QStringLiteral("same")));
    addRow(31, QStringLiteral("同名"), hashPassword(QStringLiteral("same")));
    const LoginCase cases[] = {
        {"right password", "李四", "13", "ls-pass", LoginCheck::Accepted},
        {"another user's password", "李四", "", "zs-pass", LoginCheck::WrongPassword},
        {"unknown user, empty password", "王五", "", "", LoginCheck::WrongPassword},
        {"name two users share", "同名", "", "same", LoginCheck::WrongPassword},
        {"empty name", "", "", "ls-pass", LoginCheck::EmptyName},
    };
    for (const LoginCase& c : cases) {
        SCOPED_TRACE(c.label);
        TLoginQX rights;
        EXPECT_EQ(users->checkSwitch(QString::fromUtf8(c.name), QString::fromUtf8(c.password), &rights), c.expected);
        // A refused switch leaves the number at "-1"; the "another user's password" case gives no
        // number, so only the name picks the row.
        EXPECT_EQ(
            rights.number, c.expected == LoginCheck::Accepted ? QString::fromUtf8(c.number) : QStringLiteral("-1"));
    }
}

TEST_P(LoginTest, AClearPasswordFromBeforeIsReplacedByItsHashAtTheFirstLogin)
{
    addRow(20, QStringLiteral("老用户"), QStringLiteral("123"), 1);

    // A wrong try against clear text leaves the stored value as it was.
    EXPECT_EQ(users->checkLogin(QStringLiteral("老用户"), QStringLiteral("20"), QStringLiteral("1234"), nullptr),
        LoginCheck::WrongPassword);
    EXPECT_EQ(stored("密码", 20).toString(), QStringLiteral("123"));

    // The matching try rewrites 密码 with a hash of the typed text.
    EXPECT_EQ(users->checkLogin(QStringLiteral("老用户"), QStringLiteral("20"), QStringLiteral("123"), nullptr),
        LoginCheck::Accepted);
    const QString hash = stored("密码", 20).toString();
    EXPECT_TRUE(isPasswordHash(hash)) << hash.toStdString();

    // The hash then checks like any other, and the wrong password still fails.
    EXPECT_EQ(users->checkLogin(QStringLiteral("老用户"), QStringLiteral("20"), QStringLiteral("123"), nullptr),
        LoginCheck::Accepted);
    EXPECT_EQ(users->checkLogin(QStringLiteral("老用户"), QStringLiteral("20"), QStringLiteral("1234"), nullptr),
        LoginCheck::WrongPassword);
    EXPECT_EQ(stored("密码", 20).toString(), hash);  // a current hash is not written again
}

// A Windows site's database, which has no hashing parameter: its Windows
// stations compare clear passwords, so nothing is hashed until the
// administrator converts every user at once.
TEST_P(LoginTest, AWindowsSitesPasswordsStayClearUntilAllAreConverted)
{
    // The scratch schema carries the hashing parameter; deleting its row from ExFieldItemLst
    // switches the directory to the behaviour checked below.
    EXPECT_TRUE(users->hashesPasswords());  // a database this program made
    Statement(*connection, QStringLiteral("delete from ExFieldItemLst where ExFieldName = :name"))
        .bind(QStringLiteral(":name"), kPasswordHashingParameter)
        .exec();
    EXPECT_FALSE(users->hashesPasswords());
    // A clear login password and a clear second password, "second".
    addRow(20, QStringLiteral("老用户"), QStringLiteral("123"), 1, QStringLiteral("second"));
    addRow(21, QStringLiteral("无密码"), QString(), 1);

    EXPECT_EQ(users->checkLogin(QStringLiteral("老用户"), QStringLiteral("20"), QStringLiteral("123"), nullptr),
        LoginCheck::Accepted);
    // Clear second passwords are still compared, and they stay clear on this kind of database.
    EXPECT_TRUE(users->verifySecondPassword(20, QStringLiteral("second")));
    EXPECT_EQ(stored("密码", 20).toString(), QStringLiteral("123"));
    EXPECT_EQ(stored("SecondPwd", 20).toString(), QStringLiteral("second"));
    // test::actor(20, false) acts on its own row, which needs no manager right.
    EXPECT_EQ(users->changePassword(test::actor(20, false), 20, QStringLiteral("456")), UserChange::Done);
    EXPECT_EQ(stored("密码", 20).toString(), QStringLiteral("456"));  // as the Windows stations read it
    // Self-registration also writes clear text here.
    EXPECT_EQ(users->registerUser(22, QStringLiteral("新用户"), QStringLiteral("789")), UserChange::Done);
    EXPECT_EQ(stored("密码", 22).toString(), QStringLiteral("789"));

    EXPECT_EQ(users->hashAllPasswords(), 2);  // 老用户 and 新用户; 张三 and 李四 already were
    EXPECT_TRUE(users->hashesPasswords());
    for (const int number : {12, 13, 20, 22})
        EXPECT_TRUE(isPasswordHash(stored("密码", number).toString())) << number;
    // The conversion covers the second-password column too, and it leaves an empty login password
    // empty, which still matches an empty typed one.
    EXPECT_TRUE(isPasswordHash(stored("SecondPwd", 20).toString()));
    EXPECT_TRUE(stored("密码", 21).toString().isEmpty());
    EXPECT_EQ(users->checkLogin(QStringLiteral("老用户"), QStringLiteral("20"), QStringLiteral("456"), nullptr),
        LoginCheck::Accepted);
    EXPECT_TRUE(users->verifySecondPassword(20, QStringLiteral("second")));
    EXPECT_EQ(users->checkLogin(QStringLiteral("无密码"), QStringLiteral("21"), QString(), nullptr),
        LoginCheck::Accepted);
    // Once converted, later password changes store hashes again.
    EXPECT_EQ(users->changePassword(test::actor(22, false), 22, QStringLiteral("new")), UserChange::Done);
    EXPECT_TRUE(isPasswordHash(stored("密码", 22).toString()));
}

TEST_P(LoginTest, AnEmptyStoredSecondPasswordAuthorisesNothing)
{
    // Second passwords are null, empty text, a hash of 二级, and clear text old2; none of these rows
    // has a role or a login password.
    addRow(40, QStringLiteral("未设"), QString(), {}, QVariant());
    addRow(41, QStringLiteral("空串"), QString(), {}, QString());
    addRow(42, QStringLiteral("已设"), QString(), {}, hashPassword(QStringLiteral("二级")));
    addRow(43, QStringLiteral("旧值"), QString(), {}, QStringLiteral("old2"));
    // Neither a null nor an empty stored second password accepts anything, not even an empty
    // entry; the unknown number 99 also fails.
    const struct {
        int number;
        const char* typed;
        bool authorised;
    } cases[] = {
        {40, "", false},
        {40, "x", false},
        {41, "", false},
        {42, "二级", true},
        {42, "二", false},
        {42, "", false},
        {43, "old", false},
        {99, "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(users->verifySecondPassword(c.number, QString::fromUtf8(c.typed)), c.authorised)
            << c.number << " " << c.typed;
    EXPECT_EQ(stored("SecondPwd", 43).toString(), QStringLiteral("old2"));  // a wrong try changes nothing

    // The right clear text authorises and is replaced by its hash, which then keeps authorising
    // the same text and refusing others.
    EXPECT_TRUE(users->verifySecondPassword(43, QStringLiteral("old2")));
    EXPECT_TRUE(isPasswordHash(stored("SecondPwd", 43).toString()));
    EXPECT_TRUE(users->verifySecondPassword(43, QStringLiteral("old2")));
    EXPECT_FALSE(users->verifySecondPassword(43, QStringLiteral("old")));
}

// Runs every test above once for each engine that test::testEngines lists, with each run named
// after its engine.
INSTANTIATE_TEST_SUITE_P(Engines, LoginTest, ::testing::ValuesIn(test::testEngines()), test::engineTestName);

}  // namespace
}  // namespace rezori
