#include "core/database/schema/SchemaBuilder.h"

#include "core/Error.h"
#include "core/database/Connection.h"
#include "core/database/Statement.h"
#include "core/database/Transaction.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace rezori::schema {

namespace {

// The work-list database keeps its Windows name; its tables are reached as
// [RARA].[dbo].[…] on SQL Server.
const QString kWorkListDatabase = QStringLiteral("RARA");

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

QString createTable(const Table& table, const Dialect& dialect)
{
    QStringList columns;
    for (const Column& column : table.columns)
        columns << dialect.columnDefinition(column);
    return QStringLiteral("CREATE TABLE ") + tableName(table, dialect) + QStringLiteral(" (")
        + columns.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QStringList createIndexes(const Table& table)
{
    QStringList statements;
    for (const Index& index : table.indexes) {
        QStringList columns;
        for (const char* column : index.columns)
            columns << text(column);
        statements << QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                          .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(), text(index.name), text(table.name),
                              columns.join(QStringLiteral(", ")));
    }
    return statements;
}

QString createView(const View& view)
{
    return QStringLiteral("CREATE VIEW ") + text(view.name) + QStringLiteral(" AS ") + text(view.select);
}

// The work-list database of SQL Server belongs to the work-list program and
// is not created here; elsewhere it is a schema (PostgreSQL) or an attached
// database (SQLite) that the program creates.
bool createdHere(Database database, const Dialect& dialect)
{
    return database != Database::WorkList || dialect.engine() != DatabaseEngine::SqlServer;
}

QStringList preamble(Database database, const Dialect& dialect)
{
    if (database == Database::WorkList && dialect.engine() == DatabaseEngine::PostgreSql)
        return {QStringLiteral("CREATE SCHEMA IF NOT EXISTS ") + kWorkListDatabase.toLower()};
    return {};
}

// The columns of a table or view as the database has them; nullopt when it
// does not exist.
std::optional<QSqlRecord> columnsOf(const Connection& connection, const QString& name)
{
    QSqlQuery probe(connection.database());
    if (!probe.exec(QStringLiteral("select * from ") + name + QStringLiteral(" where 1 = 0")))
        return std::nullopt;
    return probe.record();
}

}  // namespace

QString tableName(const Table& table, const Dialect& dialect)
{
    if (table.database == Database::WorkList)
        return dialect.otherDatabaseTable(kWorkListDatabase, text(table.name));
    return text(table.name);
}

QStringList createStatements(const Schema& schema, Database database, const Dialect& dialect)
{
    if (!createdHere(database, dialect))
        return {};
    QStringList statements = preamble(database, dialect);
    for (const Table& table : schema.tables) {
        if (table.database == database)
            statements << createTable(table, dialect);
    }
    for (const Table& table : schema.tables) {
        if (table.database == database)
            statements << createIndexes(table);
    }
    for (const View& view : schema.views) {
        if (view.database == database)
            statements << createView(view);
    }
    return statements;
}

QStringList SchemaReport::describe() const
{
    QStringList lines;
    for (const QString& table : missingTables)
        lines << QStringLiteral("缺少表 %1").arg(table);
    for (const auto& [table, column] : missingColumns)
        lines << QStringLiteral("表 %1 缺少列 %2").arg(table, text(column.name));
    for (const QString& view : missingViews)
        lines << QStringLiteral("缺少视图 %1").arg(view);
    return lines;
}

SchemaReport checkSchema(const Connection& connection, const Schema& schema, Database database)
{
    SchemaReport report;
    const Dialect& dialect = connection.dialect();
    if (!createdHere(database, dialect))
        return report;
    for (const Table& table : schema.tables) {
        if (table.database != database)
            continue;
        const std::optional<QSqlRecord> existing = columnsOf(connection, tableName(table, dialect));
        if (!existing) {
            report.missingTables << text(table.name);
            continue;
        }
        for (const Column& column : table.columns) {
            if (existing->indexOf(text(column.name)) < 0)
                report.missingColumns.append({text(table.name), column});
        }
    }
    for (const View& view : schema.views) {
        if (view.database == database && !columnsOf(connection, text(view.name)))
            report.missingViews << text(view.name);
    }
    return report;
}

void createMissing(const Connection& connection, const Schema& schema, Database database, const SchemaReport& report)
{
    const Dialect& dialect = connection.dialect();
    if (report.complete() || !createdHere(database, dialect))
        return;
    Transaction transaction(connection);
    for (const QString& statement : preamble(database, dialect))
        Statement::run(connection, statement);
    for (const QString& name : report.missingTables) {
        const Table* table = schema.table(name);
        Statement::run(connection, createTable(*table, dialect));
        if (database != Database::WorkList) {
            for (const QString& statement : createIndexes(*table))
                Statement::run(connection, statement);
        }
    }
    for (const auto& [name, column] : report.missingColumns) {
        if (column.type == Type::Identity)
            throw Error(
                ErrorCode::Database, QStringLiteral("表 %1 缺少主键列 %2，无法自动补上").arg(name, text(column.name)));
        Statement::run(connection, dialect.addColumnStatement(tableName(*schema.table(name), dialect), column));
    }
    for (const QString& name : report.missingViews)
        Statement::run(connection, createView(*schema.view(name)));
    transaction.commit();
}

}  // namespace rezori::schema
