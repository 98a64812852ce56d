/*
 * Tests UserDirectory's write paths as an acting user: changing passwords, adding, modifying,
 * deleting and registering users, listing roles and users, and creating the first administrator.
 * Each call returns a UserChange value, and the tests then read csdoctor back to show that a
 * refused change left the row as it was and that stored passwords are hashes. Rights come from the
 * TLoginQX passed as the actor: with B_SysSetup it manages other rows, and without it only its own
 * number. The first-administrator tests start from an empty user table, one of them with a second
 * connection racing the first.
 */
#include "UserDatabase.h"

#include "core/database/Statement.h"
#include "core/database/Transaction.h"
#include "core/users/PasswordHash.h"

#include <chrono>
#include <future>
#include <thread>

namespace rezori {
namespace {

using test::actor;

// Two users with roles, and the two names that are never deleted.
class UserManagementTest : public test::UserDatabaseTest {
protected:
    // 张三 (12) gets role 1, with editing only, and 李四 (13) gets role 2, with system setup; their
    // row IDs are kept for the calls that take an ID.
    void SetUp() override
    {
        UserDatabaseTest::SetUp();
        addRole(1, QStringLiteral("医师"), {"B_EditReport"});
        addRole(2, QStringLiteral("主任"), {"B_SysSetup"});
        zhangId = addRow(12, QStringLiteral("张三"), hashPassword(QStringLiteral("zs-pass")), 1);
        liId = addRow(13, QStringLiteral("李四"), hashPassword(QStringLiteral("ls-pass")), 2);
    }

    // MatchedOutdated counts as a match, while an empty stored value never does.
    bool passwordIs(int number, const QString& typed, const char* column = "密码")
    {
        return verifyPassword(stored(column, number).toString(), typed, EmptyStored::MatchesNothing)
            != PasswordMatch::Mismatch;
    }

    // Finds a user in managedUsers by number, or nothing when no listed row has it.
    std::optional<ManagedUser> managed(int number)
    {
        for (const ManagedUser& user : users->managedUsers()) {
            if (user.number == number)
                return user;
        }
        return std::nullopt;
    }

    // Acts as 李四 with the system setup right; other rights stay unset.
    const TLoginQX manager = actor(13, true);
    int zhangId = 0;
    int liId = 0;
};

TEST_P(UserManagementTest, UsersChangeTheirOwnPasswordsAndManagersAnyones)
{
    enum Which { Login, Second };
    const struct {
        const char* label;
        TLoginQX actor;
        int number;
        Which which;
        const char* newPassword;
        UserChange expected;
    } cases[] = {
        {"own password", actor(12, false), 12, Login, "new-12", UserChange::Done},
        {"own second password", actor(12, false), 12, Second, "二级-12", UserChange::Done},
        {"another user's password", actor(12, false), 13, Login, "taken", UserChange::NotAllowed},
        {"another user's second password", actor(12, false), 13, Second, "taken", UserChange::NotAllowed},
        {"nobody logged in", TLoginQX(), 12, Login, "taken", UserChange::NotAllowed},
        {"manager, another user's password", manager, 12, Login, "reset-12", UserChange::Done},
        {"blank password", actor(12, false), 12, Login, "  ", UserChange::BadInput},
        {"empty second password", actor(12, false), 12, Second, "", UserChange::BadInput},
        {"unknown number", manager, 99, Login, "x", UserChange::NoSuchUser},
    };
    // Cases run in order on the same rows, so each one compares against the value read just before
    // it rather than the fixture's value.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Second-password cases read and write SecondPwd instead of 密码.
        const char* column = c.which == Login ? "密码" : "SecondPwd";
        const QVariant before = stored(column, c.number);
        const QString typed = QString::fromUtf8(c.newPassword);
        const UserChange result = c.which == Login ? users->changePassword(c.actor, c.number, typed)
                                                   : users->changeSecondPassword(c.actor, c.number, typed);
        EXPECT_EQ(result, c.expected);
        if (c.expected == UserChange::Done)
            EXPECT_TRUE(passwordIs(c.number, typed, column));
        else
            EXPECT_EQ(stored(column, c.number), before);
    }
}

TEST_P(UserManagementTest, AddingNeedsTheRightAFreeNumberAndFindsTheRoleByItsTrimmedName)
{
    // Each refused call fails on one point only: no manager right, a taken number, or a blank
    // name; none of them inserts a row.
    EXPECT_EQ(users->addUser(actor(12, false), 20, QStringLiteral("王五"), QStringLiteral("医师"), QStringLiteral("p")),
        UserChange::NotAllowed);
    EXPECT_EQ(users->addUser(manager, 12, QStringLiteral("王五"), QStringLiteral("医师"), QStringLiteral("p")),
        UserChange::NumberTaken);
    EXPECT_EQ(users->addUser(manager, 20, QStringLiteral(" "), QStringLiteral("医师"), QStringLiteral("p")),
        UserChange::BadInput);
    EXPECT_EQ(userCount(), 2);

    // The role name is trimmed before the lookup, so " 主任 " finds role 2, and its rights reach the
    // login.
    EXPECT_EQ(users->addUser(manager, 20, QStringLiteral("王五"), QStringLiteral(" 主任 "), QStringLiteral("wu")),
        UserChange::Done);
    TLoginQX rights;
    EXPECT_EQ(users->checkLogin(QStringLiteral("王五"), QStringLiteral("20"), QStringLiteral("wu"), &rights),
        LoginCheck::Accepted);
    EXPECT_TRUE(rights.B_SysSetup);
    EXPECT_EQ(managed(20).value().role, QStringLiteral("主任"));

    // An unknown role name still adds the user, with roleid -1 and no role shown in the list.
    EXPECT_EQ(users->addUser(manager, 21, QStringLiteral("赵六"), QStringLiteral("无此角色"), QStringLiteral("zl")),
        UserChange::Done);
    EXPECT_EQ(stored("roleid", 21).toInt(), -1);
    EXPECT_TRUE(managed(21).value().role.isEmpty());
}

// Each case is refused for a single reason, and afterwards names, roles and passwords are checked
// unchanged; the last case uses an ID with no row.
TEST_P(UserManagementTest, RefusedModificationsChangeNothing)
{
    const struct {
        const char* label;
        TLoginQX actor;
        int id;
        int number;
        const char* name;
        const char* role;
        const char* oldPassword;
        UserChange expected;
    } cases[] = {
        {"number of another user", manager, zhangId, 13, "张三", "医师", "zs-pass", UserChange::NumberTaken},
        {"wrong old password", manager, zhangId, 12, "张三", "医师", "ls-pass", UserChange::WrongOldPassword},
        {"another user's row", actor(12, false), liId, 13, "李四", "主任", "ls-pass", UserChange::NotAllowed},
        {"nobody logged in", TLoginQX(), zhangId, 12, "张三", "医师", "zs-pass", UserChange::NotAllowed},
        {"own row, wrong old password", actor(12, false), zhangId, 12, "张三", "医师", "x",
            UserChange::WrongOldPassword},
        {"empty name", manager, zhangId, 12, "", "医师", "zs-pass", UserChange::BadInput},
        {"row that is gone", manager, 9999, 30, "新人", "医师", "", UserChange::NoSuchUser},
    };
    // Any refused case that had written the new password "changed" would show up in the passwordIs
    // checks below.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(users->modifyUser(c.actor, c.id, c.number, QString::fromUtf8(c.name), QString::fromUtf8(c.role),
                      QString::fromUtf8(c.oldPassword), QStringLiteral("changed")),
            c.expected);
    }
    EXPECT_EQ(userCount(), 2);
    EXPECT_EQ(managed(12).value().name, QStringLiteral("张三"));
    EXPECT_EQ(managed(12).value().role, QStringLiteral("医师"));
    EXPECT_TRUE(passwordIs(12, QStringLiteral("zs-pass")));
    EXPECT_TRUE(passwordIs(13, QStringLiteral("ls-pass")));
}

TEST_P(UserManagementTest, AManagerChangesEverythingOthersOnlyTheirOwnPassword)
{
    // The other values a user without the right sends are not taken.
    EXPECT_EQ(users->modifyUser(actor(12, false), zhangId, 13, QStringLiteral("张三丰"), QStringLiteral("主任"),
                  QStringLiteral("zs-pass"), QStringLiteral("mine")),
        UserChange::Done);
    // The user's own password changed even though number 13, another name and another role were
    // sent; the old password zs-pass had to be right.
    EXPECT_TRUE(passwordIs(12, QStringLiteral("mine")));
    EXPECT_EQ(managed(12).value().name, QStringLiteral("张三"));
    EXPECT_EQ(managed(12).value().role, QStringLiteral("医师"));

    // An empty new password keeps the old one.
    EXPECT_EQ(users->modifyUser(manager, zhangId, 14, QStringLiteral("张三丰"), QStringLiteral("主任"),
                  QStringLiteral("mine"), QString()),
        UserChange::Done);
    // The manager's call moved the row to number 14 with a new name and role 2, so logging in
    // needs the new values and the kept password, and number 12 is gone.
    TLoginQX rights;
    EXPECT_EQ(users->checkLogin(QStringLiteral("张三丰"), QStringLiteral("14"), QStringLiteral("mine"), &rights),
        LoginCheck::Accepted);
    EXPECT_TRUE(rights.B_SysSetup);
    EXPECT_FALSE(managed(12).has_value());
}

TEST_P(UserManagementTest, KeepingAClearOldPasswordStoresItsHash)
{
    // The old password is given and no new one, so the row keeps 123, but now as a hash.
    const int id = addRow(20, QStringLiteral("老用户"), QStringLiteral("123"), 1);
    EXPECT_EQ(users->modifyUser(
                  manager, id, 20, QStringLiteral("老用户"), QStringLiteral("医师"), QStringLiteral("123"), QString()),
        UserChange::Done);
    EXPECT_TRUE(isPasswordHash(stored("密码", 20).toString()));
    EXPECT_TRUE(passwordIs(20, QStringLiteral("123")));
}

TEST_P(UserManagementTest, DeletingActsOnTheRowAndSparesTheAdministrators)
{
    // The names admin and 管理员 mark protected rows; the two 重名 rows share a name but not an ID.
    const int adminId = addRow(1, QStringLiteral("admin"), QString());
    const int administratorId = addRow(2, QStringLiteral("管理员"), QString());
    const int keptTwinId = addRow(50, QStringLiteral("重名"), QString());
    const int twinId = addRow(51, QStringLiteral("重名"), QString());

    EXPECT_EQ(users->deleteUser(manager, adminId), UserChange::Protected);
    EXPECT_EQ(users->deleteUser(manager, administratorId), UserChange::Protected);
    EXPECT_EQ(users->deleteUser(actor(12, false), zhangId), UserChange::NotAllowed);
    EXPECT_EQ(users->deleteUser(manager, 9999), UserChange::NoSuchUser);
    // The fixture's two rows plus the four added; no refused delete removed anything.
    EXPECT_EQ(userCount(), 6);

    // Deleting by ID removes only the row with that ID, not every row sharing its name.
    EXPECT_EQ(users->deleteUser(manager, twinId), UserChange::Done);
    EXPECT_FALSE(managed(51).has_value());
    ASSERT_TRUE(managed(50).has_value());
    EXPECT_EQ(managed(50).value().id, keptTwinId);
    EXPECT_EQ(userCount(), 5);
}

TEST_P(UserManagementTest, SelfRegisteredUsersAreListedButHaveNoRights)
{
    // A taken number or an empty password is refused without inserting a row.
    EXPECT_EQ(users->registerUser(12, QStringLiteral("冒名"), QStringLiteral("x")), UserChange::NumberTaken);
    EXPECT_EQ(users->registerUser(20, QStringLiteral("王五"), QString()), UserChange::BadInput);
    EXPECT_EQ(userCount(), 2);

    EXPECT_EQ(users->registerUser(20, QStringLiteral("王五"), QStringLiteral("wu")), UserChange::Done);
    // A registered user is listed with category 医师 but no roleid, so the login succeeds with every
    // right false.
    EXPECT_EQ(managed(20).value().category, QStringLiteral("医师"));
    EXPECT_TRUE(stored("roleid", 20).isNull());
    bool listed = false;
    for (const UserEntry& entry : users->displayedUsers())
        listed = listed || (entry.number == 20 && entry.name == QStringLiteral("王五"));
    EXPECT_TRUE(listed);

    TLoginQX rights;
    EXPECT_EQ(users->checkLogin(QStringLiteral("王五"), QStringLiteral("20"), QStringLiteral("wu"), &rights),
        LoginCheck::Accepted);
    EXPECT_EQ(rights.number, QStringLiteral("20"));
    for (const RightColumn& right : rightColumns())
        EXPECT_FALSE(rights.*right.field) << right.column;
}

TEST_P(UserManagementTest, TheListShowsRolesAndEachRoleNameOnce)
{
    // A role whose name trims to an existing one is listed only once.
    addRole(3, QStringLiteral(" 医师 "), {});
    EXPECT_EQ(users->roleNames(), (QStringList {QStringLiteral("医师"), QStringLiteral("主任")}));
    const QList<ManagedUser> list = users->managedUsers();
    ASSERT_EQ(list.size(), 2);
    // The first listed user is 张三, and each user's role name comes from that user's role.
    EXPECT_EQ(list[0].id, zhangId);
    EXPECT_EQ(list[0].name, QStringLiteral("张三"));
    EXPECT_EQ(list[0].role, QStringLiteral("医师"));
    EXPECT_EQ(list[1].role, QStringLiteral("主任"));
}

// Every path that writes a password leaves a hash, never the clear text.
TEST_P(UserManagementTest, NoWriteLeavesAPasswordInClear)
{
    // Each setup call writes a password by a different path: clear rows rehashed at login and by
    // the second-password check, a modification with a new password, registration, addition, and
    // both change calls by the manager.
    addRow(30, QStringLiteral("旧一"), QStringLiteral("clear-30"), 1, QStringLiteral("clear-30b"));
    const int oldId = addRow(31, QStringLiteral("旧二"), QStringLiteral("clear-31"), 1);
    ASSERT_EQ(users->checkLogin(QStringLiteral("旧一"), QStringLiteral("30"), QStringLiteral("clear-30"), nullptr),
        LoginCheck::Accepted);
    ASSERT_TRUE(users->verifySecondPassword(30, QStringLiteral("clear-30b")));
    ASSERT_EQ(users->modifyUser(manager, oldId, 31, QStringLiteral("旧二"), QStringLiteral("医师"),
                  QStringLiteral("clear-31"), QStringLiteral("clear-31b")),
        UserChange::Done);
    ASSERT_EQ(users->registerUser(40, QStringLiteral("注册"), QStringLiteral("clear-40")), UserChange::Done);
    ASSERT_EQ(users->addUser(manager, 41, QStringLiteral("添加"), QStringLiteral("医师"), QStringLiteral("clear-41")),
        UserChange::Done);
    ASSERT_EQ(users->changePassword(manager, 12, QStringLiteral("clear-12")), UserChange::Done);
    ASSERT_EQ(users->changeSecondPassword(manager, 12, QStringLiteral("clear-12b")), UserChange::Done);

    // Columns 1 and 2 are 密码 and SecondPwd, checked for every row, including the fixture's rows
    // and 12's changed ones; an empty value is allowed.
    Statement query(*connection, QStringLiteral("select 工号, 密码, SecondPwd from csdoctor"));
    query.exec();
    while (query.next()) {
        for (int column : {1, 2}) {
            const QString value = query.value(column).toString();
            EXPECT_TRUE(value.isEmpty() || isPasswordHash(value))
                << "工号 " << query.value(0).toInt() << ": " << value.toStdString();
        }
    }
}

// Runs the management tests once per engine.
INSTANTIATE_TEST_SUITE_P(Engines, UserManagementTest, ::testing::ValuesIn(test::testEngines()), test::engineTestName);

// The first administrator goes into an empty user table.
class FirstAdministratorTest : public test::UserDatabaseTest { };

TEST_P(FirstAdministratorTest, GetsARoleWithEveryRightOnceOnly)
{
    // A pre-existing role with no rights must survive the administrator's creation unchanged.
    addRole(5, QStringLiteral("医师"), {});  // reference data may bring roles
    EXPECT_FALSE(users->hasUsers());
    // An empty password is refused and leaves the table empty.
    EXPECT_EQ(users->createFirstAdministrator(1, QStringLiteral("院长"), QString()), UserChange::BadInput);
    EXPECT_FALSE(users->hasUsers());

    EXPECT_EQ(users->createFirstAdministrator(1, QStringLiteral("院长"), QStringLiteral("first")), UserChange::Done);
    EXPECT_TRUE(users->hasUsers());
    TLoginQX rights;
    EXPECT_EQ(users->checkLogin(QStringLiteral("院长"), QStringLiteral("1"), QStringLiteral("first"), &rights),
        LoginCheck::Accepted);
    // The administrator's role grants every right column, and a role named 系统管理员 now exists.
    for (const RightColumn& right : rightColumns())
        EXPECT_TRUE(rights.*right.field) << right.column;
    EXPECT_EQ(users->displayedUsers().size(), 1);
    EXPECT_TRUE(users->roleNames().contains(QStringLiteral("系统管理员")));

    // The existing role keeps its rights.
    addRow(2, QStringLiteral("医生"), QString(), 5);
    // Role 5 still has no rights, so the administrator was given a role of its own.
    EXPECT_FALSE(users->LoadUserRights(2).B_SysSetup);

    // A second call finds existing users and is refused; only the administrator and 医生 are in the
    // table.
    EXPECT_EQ(
        users->createFirstAdministrator(3, QStringLiteral("又一个"), QStringLiteral("second")), UserChange::NotAllowed);
    EXPECT_EQ(userCount(), 2);
}

// Another station's first start has put its user in and not yet committed
// when this one's goes in with the same number: this one waits for it and
// leaves its administrator standing, without an error (PostgreSQL aborts a
// transaction whose insert failed).
TEST_P(FirstAdministratorTest, AnotherStationsFirstUserWinsTheRace)
{
    // The promise tells the main thread when the other connection's insert has run inside its
    // still-open transaction.
    std::promise<void> inserted;
    std::thread other([&] {
        const std::unique_ptr<Connection> station = scratch->connect(QStringLiteral("other station"));
        Transaction transaction(*station);
        Statement(*station, QStringLiteral("insert into csdoctor (工号, 姓名, 密码) values (:number, :name, :password)"))
            .bind(QStringLiteral(":number"), 1)
            .bind(QStringLiteral(":name"), QStringLiteral("他站"))
            .bind(QStringLiteral(":password"), hashPassword(QStringLiteral("theirs")))
            .exec();
        inserted.set_value();
        // Holds the insert uncommitted for half a second, so createFirstAdministrator starts while
        // number 1 is still pending.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        transaction.commit();
    });
    inserted.get_future().wait();
    // Starts as Done so that a thrown exception, which leaves it unchanged, also fails the check
    // below.
    UserChange change = UserChange::Done;
    EXPECT_NO_THROW(change = users->createFirstAdministrator(1, QStringLiteral("院长"), QStringLiteral("mine")));
    // Joined before checking, so the other station's commit has happened.
    other.join();
    EXPECT_EQ(change, UserChange::NotAllowed);
    // Only the other station's row is there; this call inserted nothing.
    EXPECT_EQ(userCount(), 1);
    EXPECT_EQ(users->nameOfNumber(1), QStringLiteral("他站"));
}

INSTANTIATE_TEST_SUITE_P(
    Engines, FirstAdministratorTest, ::testing::ValuesIn(test::testEngines()), test::engineTestName);

}  // namespace
}  // namespace rezori
