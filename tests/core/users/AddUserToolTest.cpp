/*
 * Runs the rezori-admin add-user program as a child process against a fresh database for each
 * engine under test and checks the users it leaves behind. SetUp builds the scratch database,
 * writes a data link file into a temporary station folder and creates the program schema. addUser
 * then starts the program with that link and folder, feeds the passwords on standard input and
 * collects its exit code and output. Each test reads the result through UserDirectory.
 */
#include "../database/TestDatabases.h"

#include "core/database/Statement.h"
#include "core/database/schema/SchemaBuilder.h"
#include "core/users/PasswordHash.h"
#include "core/users/UserDirectory.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace rezori {
namespace {

// Exit code and the combined standard output and error of one run.
struct AdminRun {
    int exitCode;
    QString output;
};

// rezori-admin add-user as an install script runs it: the password comes
// twice on standard input.
class AddUserToolTest : public ::testing::TestWithParam<DatabaseEngine> {
protected:
    void SetUp() override
    {
        // A new scratch database for each test, built for the engine this instance is
        // parameterised with.
        scratch = std::make_unique<test::ScratchDatabase>(GetParam());
        linkFile = station.filePath(QStringLiteral("site.udl"));
        writeDataLink(linkFile, scratch->link());
        connection = scratch->connect();
        const schema::Schema& all = schema::programSchema();
        // checkSchema reports what is missing in the main database and createMissing adds it,
        // giving an empty program schema.
        schema::createMissing(
            *connection, all, schema::Database::Main, schema::checkSchema(*connection, all, schema::Database::Main));
        users = std::make_unique<UserDirectory>(*connection);
    }

    AdminRun addUser(const QString& number, const QString& name, const QByteArray& input)
    {
        QProcess admin;
        // The program path comes from the REZORI_ADMIN_PROGRAM macro; each option is a separate
        // argument, so names with blanks or Chinese text pass unchanged.
        admin.start(QStringLiteral(REZORI_ADMIN_PROGRAM),
            {QStringLiteral("add-user"), QStringLiteral("--link"), linkFile, QStringLiteral("--number"), number,
                QStringLiteral("--name"), name, QStringLiteral("--station"), station.path()});
        admin.write(input);
        // Closing standard input lets the program see the end of input after the given lines.
        admin.closeWriteChannel();
        // Waits up to 60 seconds; stdout and stderr are joined so a failure message shows
        // whichever stream carried it.
        admin.waitForFinished(60000);
        return {admin.exitCode(), QString::fromUtf8(admin.readAllStandardOutput() + admin.readAllStandardError())};
    }

    QTemporaryDir station;
    std::unique_ptr<test::ScratchDatabase> scratch;
    QString linkFile;
    std::unique_ptr<Connection> connection;
    std::unique_ptr<UserDirectory> users;
};

TEST_P(AddUserToolTest, TheFirstUserIsAnAdministratorAndLaterOnesHaveNoRights)
{
    const AdminRun first = addUser(QStringLiteral("1"), QStringLiteral("院长"), "s3cret-一\ns3cret-一\n");
    ASSERT_EQ(first.exitCode, 0) << first.output.toStdString();
    // The password must not be echoed in anything the program prints.
    EXPECT_FALSE(first.output.contains(QStringLiteral("s3cret")));
    TLoginQX rights;
    ASSERT_EQ(users->checkLogin(QStringLiteral("院长"), QStringLiteral("1"), QStringLiteral("s3cret-一"), &rights),
        LoginCheck::Accepted);
    // rightColumns lists member pointers into TLoginQX, so every right flag is checked and
    // reported by its column.
    for (const RightColumn& right : rightColumns())
        EXPECT_TRUE(rights.*right.field) << right.column;

    // CRLF line ends are accepted, and the password is stored without the CR, since login with doc
    // succeeds.
    const AdminRun second = addUser(QStringLiteral("2"), QStringLiteral("医生"), "doc\r\ndoc\r\n");
    ASSERT_EQ(second.exitCode, 0) << second.output.toStdString();
    EXPECT_NE(first.output, second.output);
    ASSERT_EQ(users->checkLogin(QStringLiteral("医生"), QStringLiteral("2"), QStringLiteral("doc"), &rights),
        LoginCheck::Accepted);
    for (const RightColumn& right : rightColumns())
        EXPECT_FALSE(rights.*right.field) << right.column;

    // A number already taken ends with exit code 1 and keeps the existing user's name.
    const AdminRun taken = addUser(QStringLiteral("2"), QStringLiteral("又一个"), "x\nx\n");
    EXPECT_EQ(taken.exitCode, 1) << taken.output.toStdString();
    EXPECT_EQ(users->nameOfNumber(2), QStringLiteral("医生"));
}

TEST_P(AddUserToolTest, RefusesBadInputWithoutWriting)
{
    // Each case is refused with exit code 2, and after all five no user exists.
    const struct {
        const char* label;
        const char* number;
        const char* name;
        QByteArray input;
    } cases[] = {
        {"passwords differ", "1", "院长", "one\ntwo\n"},
        {"empty password", "1", "院长", "\n\n"},
        {"no input", "1", "院长", ""},
        {"number not an integer", "1 or 1=1", "院长", "p\np\n"},
        {"empty name", "1", " ", "p\np\n"},
    };
    for (const auto& c : cases) {
        const AdminRun run = addUser(QString::fromUtf8(c.number), QString::fromUtf8(c.name), c.input);
        EXPECT_EQ(run.exitCode, 2) << c.label << ": " << run.output.toStdString();
    }
    EXPECT_FALSE(users->hasUsers());
}

// One instance is made for each engine from testEngines, named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, AddUserToolTest, ::testing::ValuesIn(test::testEngines()),
    [](const ::testing::TestParamInfo<DatabaseEngine>& info) { return test::engineName(info.param); });

}  // namespace
}  // namespace rezori
