/*
 * Implements the fixture shared by the user tests. SetUp gives each test its own scratch database
 * for the engine parameter, creates the program schema in it and wraps it in a UserDirectory. The
 * helpers then write roles and csdoctor rows directly and read single column values back by
 * number.
 */
#include "UserDatabase.h"

#include "core/database/Statement.h"
#include "core/database/schema/SchemaBuilder.h"

#include <algorithm>

namespace rezori::test {

void UserDatabaseTest::SetUp()
{
    scratch = std::make_unique<ScratchDatabase>(GetParam());
    connection = scratch->connect();
    const schema::Schema& all = schema::programSchema();
    // checkSchema lists what is missing from the empty database, and createMissing creates exactly
    // that.
    schema::createMissing(
        *connection, all, schema::Database::Main, schema::checkSchema(*connection, all, schema::Database::Main));
    users = std::make_unique<UserDirectory>(*connection);
}

void UserDatabaseTest::addRole(int roleId, const QString& name, std::initializer_list<const char*> rights)
{
    QStringList columns {QStringLiteral("roleId"), QStringLiteral("RoleName")};
    for (const RightColumn& right : rightColumns())
        columns << QString::fromLatin1(right.column);
    // With the columns roleId, RoleName and B_EditReport, the text is "insert into usis_role
    // (roleId, RoleName, B_EditReport) values (:roleId, :RoleName, :B_EditReport)", so each
    // placeholder is named after its column.
    Statement insert(*connection,
        QStringLiteral("insert into usis_role (") + columns.join(QStringLiteral(", ")) + QStringLiteral(") values (:")
            + columns.join(QStringLiteral(", :")) + QLatin1Char(')'));
    insert.bind(QStringLiteral(":roleId"), roleId).bind(QStringLiteral(":RoleName"), name);
    for (const RightColumn& right : rightColumns()) {
        // A requested name that matches no right column is ignored.
        const bool granted = std::find_if(rights.begin(), rights.end(), [&](const char* wanted) {
            return qstrcmp(wanted, right.column) == 0;
        }) != rights.end();
        insert.bind(QLatin1Char(':') + QString::fromLatin1(right.column), granted);
    }
    insert.exec();
}

int UserDatabaseTest::addRow(
    int number, const QString& name, const QVariant& password, const QVariant& roleId, const QVariant& secondPassword)
{
    // Null QVariants bind as nulls, and every row is shown in the login list.
    Statement(*connection,
        QStringLiteral("insert into csdoctor (工号, 姓名, 密码, roleid, SecondPwd, Bdisplay) "
                       "values (:number, :name, :password, :roleId, :secondPassword, :shown)"))
        .bind(QStringLiteral(":number"), number)
        .bind(QStringLiteral(":name"), name)
        .bind(QStringLiteral(":password"), password)
        .bind(QStringLiteral(":roleId"), roleId)
        .bind(QStringLiteral(":secondPassword"), secondPassword)
        .bind(QStringLiteral(":shown"), true)
        .exec();
    return stored("ID", number).toInt();
}

QVariant UserDatabaseTest::stored(const char* column, int number) const
{
    // The column name is spliced into the text, so only literal column names go here; a missing
    // row gives a null QVariant.
    Statement query(*connection,
        QStringLiteral("select ") + QString::fromUtf8(column) + QStringLiteral(" from csdoctor where 工号 = :number"));
    query.bind(QStringLiteral(":number"), number).exec();
    return query.next() ? query.value(0) : QVariant();
}

int UserDatabaseTest::userCount() const
{
    Statement query(*connection, QStringLiteral("select count(*) from csdoctor"));
    query.exec();
    // Returns -1 when the count yields no row.
    return query.next() ? query.value(0).toInt() : -1;
}

TLoginQX actor(int number, bool sysSetup)
{
    TLoginQX user;
    user.number = QString::number(number);
    user.B_SysSetup = sysSetup;
    return user;
}

std::string engineTestName(const ::testing::TestParamInfo<DatabaseEngine>& info)
{
    return engineName(info.param);
}

}  // namespace rezori::test
