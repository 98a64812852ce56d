#include "core/database/Statement.h"

#include "core/Error.h"
#include "core/database/Connection.h"

#include <QSqlError>
#include <QSqlRecord>

namespace rezori {

namespace {

[[noreturn]] void fail(const QSqlQuery& query, const QString& sql)
{
    throw Error(ErrorCode::Database, QStringLiteral("数据库操作失败: %1\n%2").arg(query.lastError().text(), sql));
}

}  // namespace

Statement::Statement(const Connection& connection, const QString& sql)
    : connection_(connection), sql_(sql), query_(connection.database())
{
    query_.setForwardOnly(true);
    if (!query_.prepare(sql_))
        fail(query_, sql_);
}

Statement& Statement::bind(const QString& placeholder, const QVariant& value)
{
    query_.bindValue(placeholder, value);
    return *this;
}

Statement& Statement::bindDateTime(const QString& placeholder, const QDateTime& value)
{
    query_.bindValue(placeholder, connection_.dialect().dateTimeValue(value));
    return *this;
}

Statement& Statement::exec()
{
    if (!query_.exec())
        fail(query_, sql_);
    return *this;
}

QVariant Statement::value(const QString& column) const
{
    const int index = query_.record().indexOf(column);
    if (index < 0)
        throw Error(ErrorCode::Database, QStringLiteral("查询结果中没有列 %1\n%2").arg(column, sql_));
    return query_.value(index);
}

void Statement::run(const Connection& connection, const QString& sql)
{
    QSqlQuery query(connection.database());
    if (!query.exec(sql))
        fail(query, sql);
}

}  // namespace rezori
