#pragma once

#include "core/database/Connection.h"
#include "core/database/schema/SchemaModel.h"

#include <QTemporaryDir>
#include <memory>
#include <vector>

namespace rezori::test {

// The engines database tests run on: SQLite always, PostgreSQL when the test
// command started a throw-away server (REZORI_TEST_PG_HOST and friends).
// With REZORI_TEST_PG_REQUIRED=1 a missing server fails the tests instead of
// leaving PostgreSQL out.
std::vector<DatabaseEngine> testEngines();
std::string engineName(DatabaseEngine engine);

// A link to `database` on the throw-away PostgreSQL server the test command
// started (REZORI_TEST_PG_HOST and friends).
DataLink testServerLink(const QString& database);

// Creates the program's tables, indexes and views of the given databases
// that `connection` lacks.
void createProgramTables(const Connection& connection, std::initializer_list<schema::Database> databases);

// A new, empty database on the engine, dropped again with the object.
class ScratchDatabase {
public:
    explicit ScratchDatabase(DatabaseEngine engine);
    ~ScratchDatabase();

    const DataLink& link() const { return link_; }
    QString folder() const { return folder_.path(); }

    // A new connection to the database.
    std::unique_ptr<Connection> connect(const QString& name = QStringLiteral("test")) const;

private:
    QTemporaryDir folder_;
    DataLink link_;
    QString pgDatabase_;
};

}  // namespace rezori::test
