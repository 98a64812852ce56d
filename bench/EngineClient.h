#pragma once

#include "core/database/DataLink.h"

#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

namespace rezori::bench {

// The database engine's own command-line client (sqlite3, psql) running SQL
// text, as the yardstick the program's data layer is measured against. Rows
// are printed in the client's plainest form (one line each) and discarded.
class EngineClient {
public:
    explicit EngineClient(const DataLink& link);

    // Writes a script holding `statement` `times` times, for run().
    QString writeScript(const QString& statement, int times);
    // Runs a script in a new client process; the seconds from starting the
    // process to its end. Throws Error(Database) when the client fails.
    double run(const QString& script) const;
    // The number of rows `statement` returns.
    int countRows(const QString& statement);

private:
    QByteArray execute(const QString& script, bool keepOutput, double* seconds) const;

    QString program_;
    QStringList arguments_;
    QProcessEnvironment environment_;
    QTemporaryDir scripts_;
    int scriptCount_ = 0;
};

}  // namespace rezori::bench
