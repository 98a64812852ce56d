#include "core/database/Transaction.h"

#include "core/Error.h"
#include "core/database/Connection.h"

#include <QSqlError>
#include <QSqlQuery>

namespace rezori {

Transaction::Transaction(const Connection& connection) : connection_(connection)
{
    QSqlDatabase database = connection_.database();
    // SQLite takes the write lock at the start (waiting out the busy
    // timeout): a deferred transaction that read first cannot wait for it
    // later and fails at once when another connection wrote meanwhile.
    if (connection_.engine() == DatabaseEngine::Sqlite) {
        QSqlQuery begin(database);
        if (!begin.exec(QStringLiteral("BEGIN IMMEDIATE")))
            throw Error(ErrorCode::Database, QStringLiteral("无法开始事务: %1").arg(begin.lastError().text()));
    } else if (!database.transaction()) {
        throw Error(ErrorCode::Database, QStringLiteral("无法开始事务: %1").arg(database.lastError().text()));
    }
    open_ = true;
}

Transaction::~Transaction()
{
    if (open_)
        connection_.database().rollback();
}

void Transaction::commit()
{
    QSqlDatabase database = connection_.database();
    if (!database.commit()) {
        const QString reason = database.lastError().text();
        database.rollback();
        open_ = false;
        throw Error(ErrorCode::Database, QStringLiteral("无法提交事务: %1").arg(reason));
    }
    open_ = false;
}

}  // namespace rezori
