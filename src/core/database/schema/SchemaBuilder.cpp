/*
 * Turns the schema model into SQL for one engine and compares it with a live database.
 * createStatements emits everything a fresh database needs in a fixed order. checkSchema probes an
 * existing database table by table, index by index and view by view, and collects what is absent
 * in a SchemaReport. createMissing then runs only those gaps in one transaction and leaves text
 * indexes to a later pass that tolerates failure. All three do nothing for the work-list database
 * on SQL Server.
 */
#include "core/database/schema/SchemaBuilder.h"

#include "core/Error.h"
#include "core/database/Connection.h"
#include "core/database/Statement.h"
#include "core/database/Transaction.h"
#include "core/log/DailyLog.h"
#include "core/users/SitePasswordHashing.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace rezori::schema {

namespace {

// The work-list database keeps its Windows name; its tables are reached as
// [RARA].[dbo].[…] on SQL Server.
const QString kWorkListDatabase = QStringLiteral("RARA");

// Schema names are UTF-8 C strings, some of them not ASCII (such as 临床诊断), so every name passes
// through here before it reaches SQL.
QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Each column's type and options come only from Dialect::columnDefinition, and no table-level
// constraint is added here. The name goes through tableName, so a work-list table gets the
// dialect's other-database spelling.
QString createTable(const Table& table, const Dialect& dialect)
{
    QStringList columns;
    for (const Column& column : table.columns)
        columns << dialect.columnDefinition(column);
    return QStringLiteral("CREATE TABLE ") + tableName(table, dialect) + QStringLiteral(" (")
        + columns.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// Keeps the index's own column order, which the CREATE INDEX column list and the GROUP BY in
// duplicatesOf both depend on.
QStringList indexColumns(const Index& index)
{
    QStringList columns;
    for (const char* column : index.columns)
        columns << text(column);
    return columns;
}

// Example: a unique index ix_a on (x, y) of table t gives "CREATE UNIQUE INDEX ix_a ON t (x, y)".
// There is no IF NOT EXISTS, so checkSchema queues only indexes that indexExists did not find.
QString createIndex(const QString& table, const Index& index)
{
    return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
        .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(), text(index.name), table,
            indexColumns(index).join(QStringLiteral(", ")));
}

// Uses the bare table name rather than tableName, so these statements address the table in the
// current database.
QStringList createIndexes(const Table& table)
{
    QStringList statements;
    for (const Index& index : table.indexes)
        statements << createIndex(text(table.name), index);
    return statements;
}

// Example: table Foo with column Bar gives ix_foo_bar_trgm. It is lower-cased because PostgreSQL
// folds unquoted names, and hasTextIndex compares it with pg_indexes.indexname exactly.
QString trigramIndexName(const Table& table, const char* column)
{
    return QStringLiteral("ix_%1_%2_trgm").arg(text(table.name), text(column)).toLower();
}

// The first Identity column keys the FTS5 rows; a table without one falls back to SQLite's
// implicit rowid.
QString keyColumn(const Table& table)
{
    for (const Column& column : table.columns) {
        if (column.type == Type::Identity)
            return text(column.name);
    }
    return QStringLiteral("rowid");
}

// The statements that make a table's text index and fill it from the rows
// already there, each harmless when its object exists. None on SQL Server.
QStringList createTextIndex(const Table& table, DatabaseEngine engine)
{
    // An empty list is how hasTextIndex and checkSchema learn that this table has no text index on
    // this engine.
    if (table.textIndexed.empty())
        return {};
    const QString name = text(table.name);
    QStringList columns;
    for (const char* column : table.textIndexed)
        columns << text(column);
    switch (engine) {
    case DatabaseEngine::PostgreSql: {
        // The extension must exist before any gin_trgm_ops index. On a server without it this
        // statement fails, and createMissing logs that failure and goes on.
        QStringList statements {QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_trgm")};
        for (const char* column : table.textIndexed)
            statements << QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 USING gin (%3 gin_trgm_ops)")
                              .arg(trigramIndexName(table, column), name, text(column));
        return statements;
    }
    case DatabaseEngine::Sqlite: {
        const QString fts = textIndexTable(table);
        const QString key = keyColumn(table);
        const QString list = columns.join(QStringLiteral(", "));
        // Example: columns (a, b), key id and row alias new give "new.id, new.a, new.b": the key
        // first, then each indexed column with the alias in front.
        const auto valuesOf = [&](const QString& row) {
            return row + QLatin1Char('.') + key + QStringLiteral(", ") + row + QLatin1Char('.')
                + columns.join(QStringLiteral(", ") + row + QLatin1Char('.'));
        };
        // The new row's key goes into rowid so that each FTS5 row lines up with content_rowid.
        const QString insertNew
            = QStringLiteral("INSERT INTO %1 (rowid, %2) VALUES (%3);").arg(fts, list, valuesOf(QStringLiteral("new")));
        // This is FTS5's external-content 'delete' command. The column named after the table
        // itself takes the word 'delete', and the old values must be given so their index entries
        // can be removed.
        const QString deleteOld = QStringLiteral("INSERT INTO %1 (%1, rowid, %2) VALUES ('delete', %3);")
                                      .arg(fts, list, valuesOf(QStringLiteral("old")));
        const auto trigger = [&](const QString& suffix, const QString& event, const QString& body) {
            return QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1_%2 AFTER %3 ON %4 BEGIN %5 END")
                .arg(fts, suffix, event, name, body);
        };
        // The virtual table must exist before its triggers, and 'rebuild' comes last so the rows
        // already in the table get indexed. The update trigger fires only for the indexed columns
        // and removes the old entry before it adds the new one.
        return {QStringLiteral("CREATE VIRTUAL TABLE IF NOT EXISTS %1 USING fts5(%2, content='%3', "
                               "content_rowid='%4', tokenize='trigram')")
                    .arg(fts, list, name, key),
            trigger(QStringLiteral("insert"), QStringLiteral("INSERT"), insertNew),
            trigger(QStringLiteral("delete"), QStringLiteral("DELETE"), deleteOld),
            trigger(QStringLiteral("update"), QStringLiteral("UPDATE OF ") + list, deleteOld + QLatin1Char(' ') + insertNew),
            QStringLiteral("INSERT INTO %1 (%1) VALUES ('rebuild')").arg(fts)};
    }
    // SQL Server tables keep whatever indexing they have; the empty list returned below marks this
    // engine as having no text index.
    case DatabaseEngine::SqlServer:
        break;
    }
    return {};
}

// The names of a table's text index objects: the FTS5 table and its
// triggers on SQLite, the GIN indexes on PostgreSQL.
QStringList textIndexObjects(const Table& table, DatabaseEngine engine)
{
    // These four names must match what createTextIndex makes: the FTS5 table and its _insert,
    // _delete and _update triggers.
    if (engine == DatabaseEngine::Sqlite) {
        const QString fts = textIndexTable(table);
        return {fts, fts + QStringLiteral("_insert"), fts + QStringLiteral("_delete"), fts + QStringLiteral("_update")};
    }
    // For other engines this gives the trigram index names. SQL Server does not get here through
    // hasTextIndex, which returns first.
    QStringList indexes;
    for (const char* column : table.textIndexed)
        indexes << trigramIndexName(table, column);
    return indexes;
}

// Where each engine lists the indexes of the current database by name
// (created unquoted: PostgreSQL folds the name to lower case).
QString indexQuery(DatabaseEngine engine)
{
    // Both sides go through lower(), so a match does not depend on the case the engine stored.
    switch (engine) {
    case DatabaseEngine::Sqlite:
        return QStringLiteral("select name from sqlite_master where type = 'index' and lower(name) = lower(:name)");
    case DatabaseEngine::PostgreSql:
        return QStringLiteral("select indexname from pg_indexes where schemaname = current_schema() "
                              "and lower(indexname) = lower(:name)");
    case DatabaseEngine::SqlServer:
        return QStringLiteral("select name from sys.indexes where lower(name) = lower(:name)");
    }
    return {};
}

// The lookup is by index name only, not by table or columns, so an index of that name anywhere in
// the database counts as present.
bool indexExists(const Connection& connection, const Index& index)
{
    Statement query(connection, indexQuery(connection.dialect().engine()));
    query.bind(QStringLiteral(":name"), text(index.name)).exec();
    return query.next();
}

// The groups of rows alike in the columns of a unique index, as
// "value, value (n 行)"; at most a screenful. Rows with an empty (null)
// value do not collide, except on SQL Server, whose unique index admits one.
QStringList duplicatesOf(const Connection& connection, const QString& table, const Index& index)
{
    // Caps how many groups are reported, so a table with many duplicates still yields a readable
    // report.
    constexpr int kShown = 20;
    const QStringList columns = indexColumns(index);
    const QString list = columns.join(QStringLiteral(", "));
    QString where;
    // Example: columns (a, b) give " where a is not null and b is not null". On SQL Server rows
    // with nulls are kept, since they can collide there.
    if (connection.dialect().engine() != DatabaseEngine::SqlServer)
        where = QStringLiteral(" where ") + columns.join(QStringLiteral(" is not null and ")) + QStringLiteral(" is not null");
    // selectFirst applies the dialect's row limit. Each result row holds one value per index
    // column followed by the group's count, which is why the count is read at position
    // columns.size().
    Statement query(connection,
        connection.dialect().selectFirst(kShown,
            list + QStringLiteral(", count(*) from ") + table + where + QStringLiteral(" group by ") + list
                + QStringLiteral(" having count(*) > 1 order by ") + list));
    query.exec();
    QStringList groups;
    while (query.next()) {
        QStringList values;
        for (int i = 0; i < columns.size(); ++i)
            values << (query.value(i).isNull() ? QStringLiteral("NULL") : query.value(i).toString());
        groups << QStringLiteral("%1 (%2 行)").arg(values.join(QStringLiteral(", ")), query.value(columns.size()).toString());
    }
    return groups;
}

QString createView(const View& view, const Dialect& dialect)
{
    // SQL Server gets its own SELECT only when the view defines one; otherwise every engine runs
    // the shared text.
    const char* select
        = dialect.engine() == DatabaseEngine::SqlServer && view.sqlServerSelect ? view.sqlServerSelect : view.select;
    return QStringLiteral("CREATE VIEW ") + text(view.name) + QStringLiteral(" AS ") + text(select);
}

// The work-list database of SQL Server belongs to the work-list program and
// is not created here; elsewhere it is a schema (PostgreSQL) or an attached
// database (SQLite) that the program creates.
bool createdHere(Database database, const Dialect& dialect)
{
    // This is false only for the work-list database on SQL Server.
    return database != Database::WorkList || dialect.engine() != DatabaseEngine::SqlServer;
}

QStringList preamble(Database database, const Dialect& dialect)
{
    // The schema name is lower-cased to match how PostgreSQL folds unquoted names.
    if (database == Database::WorkList && dialect.engine() == DatabaseEngine::PostgreSql)
        return {QStringLiteral("CREATE SCHEMA IF NOT EXISTS ") + kWorkListDatabase.toLower()};
    return {};
}

// The columns of a table or view as the database has them; nullopt when it
// does not exist.
std::optional<QSqlRecord> columnsOf(const Connection& connection, const QString& name)
{
    // "where 1 = 0" returns no rows but still yields the column record. Any failure of exec, not
    // only a missing object, is read as "does not exist".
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

QString textIndexTable(const Table& table)
{
    // Example: table tsfh gives tsfh_text; textIndexObjects builds the trigger names from this
    // name.
    return text(table.name) + QStringLiteral("_text");
}

bool hasTextIndex(const Connection& connection, const Table& table)
{
    const DatabaseEngine engine = connection.engine();
    // createTextIndex doubles as the test for whether the table has a text index on this engine,
    // so the two can never disagree.
    if (createTextIndex(table, engine).isEmpty())
        return false;
    const QStringList objects = textIndexObjects(table, engine);
    QStringList placeholders;
    // Each object name gets its own bound placeholder (:o0, :o1, …). The count must equal the
    // number of names, so an index that was only partly made is reported as missing.
    for (qsizetype i = 0; i < objects.size(); ++i)
        placeholders << QStringLiteral(":o%1").arg(i);
    Statement query(connection,
        (engine == DatabaseEngine::Sqlite
                ? QStringLiteral("select count(*) from sqlite_master where name in (%1)")
                : QStringLiteral("select count(*) from pg_indexes where schemaname = current_schema() and indexname in (%1)"))
            .arg(placeholders.join(QStringLiteral(", "))));
    for (qsizetype i = 0; i < objects.size(); ++i)
        query.bind(placeholders[i], objects[i]);
    query.exec();
    return query.next() && query.value(0).toInt() == objects.size();
}

// Each pass covers every table of this database before the next pass begins. Indexes and triggers
// therefore refer only to tables created earlier in the list, and views come last so they can read
// any of them.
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
    for (const Table& table : schema.tables) {
        if (table.database == database)
            statements << createTextIndex(table, dialect.engine());
    }
    for (const View& view : schema.views) {
        if (view.database == database)
            statements << createView(view, dialect);
    }
    return statements;
}

// Lines follow the order of the report's fields. The duplicate groups of a missing unique index go
// on indented lines right after that index.
QStringList SchemaReport::describe() const
{
    QStringList lines;
    for (const QString& table : missingTables)
        lines << QStringLiteral("缺少表 %1").arg(table);
    for (const auto& [table, column] : missingColumns)
        lines << QStringLiteral("表 %1 缺少列 %2").arg(table, text(column.name));
    for (const MissingIndex& missing : missingIndexes) {
        const QString columns = indexColumns(missing.index).join(QStringLiteral(", "));
        lines << QStringLiteral("表 %1 缺少%2索引 %3 (%4)")
                     .arg(missing.table, missing.index.unique ? QStringLiteral("唯一") : QString(),
                         text(missing.index.name), columns);
        for (const QString& group : missing.duplicates)
            lines << QStringLiteral("  表 %1 中 %2 重复: %3，须先处理这些行才能建立唯一索引").arg(missing.table, columns, group);
    }
    for (const QString& table : missingTextIndexes)
        lines << QStringLiteral("表 %1 缺少文本检索索引").arg(table);
    for (const QString& view : missingViews)
        lines << QStringLiteral("缺少视图 %1").arg(view);
    return lines;
}

SchemaReport checkSchema(const Connection& connection, const Schema& schema, Database database)
{
    SchemaReport report;
    const Dialect& dialect = connection.dialect();
    // Yields an empty, complete report for a database that is not created here.
    if (!createdHere(database, dialect))
        return report;
    for (const Table& table : schema.tables) {
        if (table.database != database)
            continue;
        // A table whose probe fails goes into missingTables and its columns are not checked, since
        // createMissing will create it whole.
        const std::optional<QSqlRecord> existing = columnsOf(connection, tableName(table, dialect));
        if (!existing) {
            report.missingTables << text(table.name);
            continue;
        }
        for (const Column& column : table.columns) {
            // QSqlRecord::indexOf matches field names without regard to case.
            if (existing->indexOf(text(column.name)) < 0)
                report.missingColumns.append({text(table.name), column});
        }
    }
    // Indexes of the work-list database come and go with its tables.
    for (const Table& table : schema.tables) {
        // Missing tables are skipped here because createMissing makes their indexes along with
        // them. Work-list tables get no index check at all.
        if (table.database != database || database == Database::WorkList || report.missingTables.contains(text(table.name)))
            continue;
        const QString name = text(table.name);
        for (const Index& index : table.indexes) {
            if (indexExists(connection, index))
                continue;
            // A column that is still to be added holds no values yet.
            const bool columnsThere = std::none_of(report.missingColumns.begin(), report.missingColumns.end(),
                [&](const auto& missing) {
                    return missing.first == name && indexColumns(index).contains(text(missing.second.name));
                });
            report.missingIndexes.append(
                {name, index, index.unique && columnsThere ? duplicatesOf(connection, name, index) : QStringList()});
        }
    }
    for (const Table& table : schema.tables) {
        // The createTextIndex test leaves out SQL Server. Missing tables are left out because
        // createMissing builds their text indexes anyway.
        if (table.database == database && !table.textIndexed.empty()
            && !createTextIndex(table, dialect.engine()).isEmpty()
            && !report.missingTables.contains(text(table.name)) && !hasTextIndex(connection, table))
            report.missingTextIndexes << text(table.name);
    }
    for (const View& view : schema.views) {
        // A view counts as present when selecting from it succeeds; its columns are not compared
        // with View::columns here.
        if (view.database == database && !columnsOf(connection, text(view.name)))
            report.missingViews << text(view.name);
    }
    return report;
}

void createMissing(const Connection& connection, const Schema& schema, Database database, const SchemaReport& report)
{
    const Dialect& dialect = connection.dialect();
    // A complete report does no work and opens no transaction.
    if (report.complete() || !createdHere(database, dialect))
        return;
    // Every step except text indexes shares this transaction, and commit is reached only if every
    // statement before it ran without throwing.
    Transaction transaction(connection);
    for (const QString& statement : preamble(database, dialect))
        Statement::run(connection, statement);
    for (const QString& name : report.missingTables) {
        const Table* table = schema.table(name);
        Statement::run(connection, createTable(*table, dialect));
        // Work-list tables are made without indexes, which matches checkSchema never checking
        // their indexes.
        if (database != Database::WorkList) {
            for (const QString& statement : createIndexes(*table))
                Statement::run(connection, statement);
        }
    }
    for (const auto& [name, column] : report.missingColumns) {
        // An Identity column cannot be added to an existing table. The throw leaves this
        // transaction uncommitted.
        if (column.type == Type::Identity)
            throw Error(
                ErrorCode::Database, QStringLiteral("表 %1 缺少主键列 %2，无法自动补上").arg(name, text(column.name)));
        Statement::run(connection, dialect.addColumnStatement(tableName(*schema.table(name), dialect), column));
    }
    // Indexes with duplicates are skipped, so a later checkSchema still reports them together with
    // their groups.
    for (const MissingIndex& missing : report.missingIndexes) {
        if (missing.duplicates.isEmpty())
            Statement::run(connection, createIndex(missing.table, missing.index));
    }
    // Views come after tables and columns so that what they select from already exists.
    for (const QString& name : report.missingViews)
        Statement::run(connection, createView(*schema.view(name), dialect));
    transaction.commit();
    // Text indexes only make contains searches faster: a server that cannot
    // make them (PostgreSQL without pg_trgm) still gets its tables.
    for (const QString& name : report.missingTables + report.missingTextIndexes) {
        const QStringList statements = createTextIndex(*schema.table(name), dialect.engine());
        if (statements.isEmpty())
            continue;
        // Each table's text index gets its own transaction, so one failure is only logged and the
        // other tables still get theirs.
        try {
            Transaction textIndex(connection);
            for (const QString& statement : statements)
                Statement::run(connection, statement);
            textIndex.commit();
        } catch (const Error& e) {
            WriteLog(QStringLiteral("数据库结构"), QStringLiteral("表 %1 的文本检索索引没有建立: %2").arg(name, e.message()));
        }
    }
    // A user table made here holds no password a Windows station reads.
    if (database == Database::Main && report.missingTables.contains(QStringLiteral("csdoctor")))
        setSitePasswordHashing(connection, true);
}

}  // namespace rezori::schema
