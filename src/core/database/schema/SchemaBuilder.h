#pragma once

#include "core/database/schema/SchemaModel.h"

#include <QList>
#include <QStringList>

namespace rezori {

class Connection;
class Dialect;

namespace schema {

// The CREATE statements of one database of the schema for one engine: tables,
// then indexes, then text indexes, then views.
QStringList createStatements(const Schema& schema, Database database, const Dialect& dialect);

// An index an existing table lacks. A unique index cannot be made while the
// table holds rows alike in its columns: their values, one text a group.
struct MissingIndex {
    QString table;
    Index index;
    QStringList duplicates;
};

// What an existing database lacks against the schema.
struct SchemaReport {
    QStringList missingTables;
    QList<QPair<QString, Column>> missingColumns;  // table, column
    QList<MissingIndex> missingIndexes;  // of existing tables; a missing table gets its own
    QStringList missingTextIndexes;  // existing tables whose text index is missing or incomplete
    QStringList missingViews;

    bool complete() const
    {
        return missingTables.isEmpty() && missingColumns.isEmpty() && missingIndexes.isEmpty()
            && missingTextIndexes.isEmpty() && missingViews.isEmpty();
    }
    // One line per missing object, for the log and for rezori-admin.
    QStringList describe() const;
};

// The name a statement uses for a table of `database` on this connection.
QString tableName(const Table& table, const Dialect& dialect);

// SQLite's FTS5 trigram table over a table's textIndexed columns; its rowid
// is the table's id.
QString textIndexTable(const Table& table);
// Whether the database has `table`'s whole text index (the FTS5 table and its
// triggers on SQLite, every column's GIN index on PostgreSQL). Never on SQL
// Server, nor for a table without textIndexed columns.
bool hasTextIndex(const Connection& connection, const Table& table);

SchemaReport checkSchema(const Connection& connection, const Schema& schema, Database database);

// Creates the missing tables (with their indexes), indexes, text indexes
// (filled from the rows already there) and views and adds the missing
// columns; nothing is ever dropped. A unique index whose
// table holds duplicates is left out (the report names them, and a check
// afterwards still does). A missing key column cannot be added to an
// existing table and throws Error(Database). A user table made here starts
// the site with its passwords kept as hashes. Text indexes are made after
// the rest, each table's on its own; one that cannot be made is logged.
void createMissing(const Connection& connection, const Schema& schema, Database database, const SchemaReport& report);

}  // namespace schema
}  // namespace rezori
