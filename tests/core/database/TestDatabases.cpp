/*
 * Helpers that let each database test run on SQLite and, when the environment names a test server,
 * also on PostgreSQL. testServerLink builds PostgreSQL links from environment variables.
 * ScratchDatabase gives a test its own empty database. For SQLite that is a file in a temporary
 * folder. For PostgreSQL it is a randomly named database, created and dropped through an admin
 * connection to the server's "postgres" database. createProgramTables checks each requested part
 * of the program schema and creates only what the connection lacks.
 */
#include "TestDatabases.h"

#include "core/database/Statement.h"
#include "core/database/schema/SchemaBuilder.h"

#include <QUuid>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

namespace rezori::test {

// For each listed database, the result of checkSchema is handed to createMissing, so objects that
// already exist are left as they are.
void createProgramTables(const Connection& connection, std::initializer_list<schema::Database> databases)
{
    const schema::Schema& all = schema::programSchema();
    for (schema::Database database : databases)
        schema::createMissing(connection, all, database, schema::checkSchema(connection, all, database));
}

namespace {

bool postgresConfigured()
{
    return !qEnvironmentVariable("REZORI_TEST_PG_HOST").isEmpty();
}

}  // namespace

DataLink testServerLink(const QString& database)
{
    DataLink link;
    link.fileName = QStringLiteral("test-postgres.udl");
    link.provider = QStringLiteral("PostgreSQL");
    link.engine = DatabaseEngine::PostgreSql;
    link.host = qEnvironmentVariable("REZORI_TEST_PG_HOST");
    link.port = qEnvironmentVariable("REZORI_TEST_PG_PORT").toInt();
    link.user = qEnvironmentVariable("REZORI_TEST_PG_USER");
    link.password = qEnvironmentVariable("REZORI_TEST_PG_PASSWORD");
    link.database = database;
    return link;
}

std::vector<DatabaseEngine> testEngines()
{
    // SQLite is always the first engine, so every parameterised test gets at least one run.
    std::vector<DatabaseEngine> engines {DatabaseEngine::Sqlite};
    if (postgresConfigured())
        engines.push_back(DatabaseEngine::PostgreSql);
    else if (qEnvironmentVariable("REZORI_TEST_PG_REQUIRED") == QLatin1String("1")) {
        // Runs while the tests are being registered, before any test can fail.
        std::fprintf(stderr, "REZORI_TEST_PG_REQUIRED is set but no PostgreSQL test server is configured\n");
        // Ends the whole test program, not just one test, because no test exists yet to report a
        // failure.
        std::exit(1);
    }
    return engines;
}

std::string engineName(DatabaseEngine engine)
{
    // SqlServer and PostgreSql return their own names; Sqlite breaks out to the final return,
    // which also covers any value outside the listed cases.
    switch (engine) {
    case DatabaseEngine::SqlServer:
        return "SqlServer";
    case DatabaseEngine::PostgreSql:
        return "PostgreSql";
    case DatabaseEngine::Sqlite:
        break;
    }
    return "Sqlite";
}

ScratchDatabase::ScratchDatabase(DatabaseEngine engine)
{
    if (engine == DatabaseEngine::Sqlite) {
        link_.fileName = QStringLiteral("test-sqlite.udl");
        link_.provider = QStringLiteral("SQLite");
        link_.engine = DatabaseEngine::Sqlite;
        // The database file lives inside folder_, so it goes away with the QTemporaryDir when the
        // object is destroyed.
        link_.database = folder_.filePath(QStringLiteral("rezori.db"));
        return;
    }
    // Id128 gives 32 hex digits without braces, so the name is "rz_" plus 16 of them: 19
    // characters, starting with a letter, usable unquoted in the SQL below.
    pgDatabase_ = QStringLiteral("rz_") + QUuid::createUuid().toString(QUuid::Id128).left(16);
    // A database cannot be created from a connection to itself, so the statement runs on the
    // server's "postgres" database.
    const Connection admin(testServerLink(QStringLiteral("postgres")), QStringLiteral("test-admin"));
    Statement::run(admin, QStringLiteral("create database ") + pgDatabase_);
    // link_ only points at the new database once the create statement has returned.
    link_ = testServerLink(pgDatabase_);
}

ScratchDatabase::~ScratchDatabase()
{
    // An empty name means the SQLite case, whose file the temporary folder removes.
    if (pgDatabase_.isEmpty())
        return;
    try {
        const Connection admin(testServerLink(QStringLiteral("postgres")), QStringLiteral("test-admin"));
        // "with (force)" drops the database even while a test's connections to it are still open.
        Statement::run(
            admin, QStringLiteral("drop database if exists ") + pgDatabase_ + QStringLiteral(" with (force)"));
    } catch (const std::exception&) {
        // the server goes away with the test run
    }
}

std::unique_ptr<Connection> ScratchDatabase::connect(const QString& name) const
{
    // Each call opens a separate Connection under the given name.
    return std::make_unique<Connection>(link_, name);
}

}  // namespace rezori::test
