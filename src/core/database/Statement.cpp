#include "core/database/Statement.h"

#include "core/Error.h"
#include "core/database/Connection.h"

#include <QSqlError>
#include <QSqlRecord>

namespace rezori {

namespace {

// The engines' codes for a unique key that would be repeated: SQLite's
// extended result codes (primary key, unique), PostgreSQL's SQLSTATE, SQL
// Server's error numbers.
bool isDuplicateKey(const QSqlError& error)
{
    static const QStringList codes{QStringLiteral("19"), QStringLiteral("1555"), QStringLiteral("2067"), QStringLiteral("23505"),
        QStringLiteral("2601"), QStringLiteral("2627")};
    return codes.contains(error.nativeErrorCode());
}

[[noreturn]] void fail(const QSqlError& error, const QString& sql)
{
    throw Error(isDuplicateKey(error) ? ErrorCode::DuplicateKey : ErrorCode::Database,
        QStringLiteral("数据库操作失败: %1\n%2").arg(error.text(), sql));
}

}  // namespace

Statement::Statement(const Connection& connection, const QString& sql)
    : connection_(connection), sql_(sql), query_(connection.preparedQueries().take(sql))
{
    reused_ = query_ != nullptr;
    if (!query_)
        prepareNew();
}

Statement::~Statement()
{
    connection_.preparedQueries().give(sql_, std::move(query_));
}

void Statement::prepareNew()
{
    query_ = std::make_unique<QSqlQuery>(connection_.database());
    query_->setForwardOnly(true);
    if (!query_->prepare(sql_)) {
        const QSqlError error = query_->lastError();
        query_.reset();
        fail(error, sql_);
    }
}

Statement& Statement::bind(const QString& placeholder, const QVariant& value)
{
    query_->bindValue(placeholder, value);
    return *this;
}

Statement& Statement::bindDateTime(const QString& placeholder, const QDateTime& value)
{
    query_->bindValue(placeholder, connection_.dialect().dateTimeValue(value));
    return *this;
}

Statement& Statement::exec()
{
    if (query_->exec())
        return *this;
    if (reused_) {
        // A kept plan can go stale when a table changed meanwhile: prepare
        // afresh once, with the same values.
        const QVariantList values = query_->boundValues();
        reused_ = false;
        prepareNew();
        for (qsizetype i = 0; i < values.size(); ++i)
            query_->bindValue(int(i), values[i]);
        if (query_->exec())
            return *this;
    }
    const QSqlError error = query_->lastError();
    query_.reset();
    fail(error, sql_);
}

QVariant Statement::value(const QString& column) const
{
    const int index = query_->record().indexOf(column);
    if (index < 0)
        throw Error(ErrorCode::Database, QStringLiteral("查询结果中没有列 %1\n%2").arg(column, sql_));
    return query_->value(index);
}

void Statement::run(const Connection& connection, const QString& sql)
{
    QSqlQuery query(connection.database());
    if (!query.exec(sql))
        fail(query.lastError(), sql);
    // Statements without parameters change the schema or seed tables. A kept
    // SQLite query run again after its table gained a column crashes inside
    // the SQLite driver (it sizes the row by the old columns), so every kept
    // query goes.
    connection.preparedQueries().clear();
}

}  // namespace rezori
