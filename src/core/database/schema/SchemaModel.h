#pragma once

#include <QString>
#include <vector>

namespace rezori::schema {

// The databases a station reaches: the shared examination database, the
// template database of "model.udl" and the separate work-list database.
enum class Database { Main, Template, WorkList };

// Logical column types, named as the SQL Server originals; each engine's
// dialect maps them to its own types.
enum class Type {
    Identity,  // int identity: the row key, numbered by the database
    Int,  // 32-bit integer
    Bit,  // boolean
    Money,  // fixed point with four decimals
    Numeric18,  // numeric(18,0)
    DateTime,  // date with time
    NVarChar,  // Unicode text of at most `length` characters
    VarChar,  // single-byte text of at most `length` characters
    NChar,  // Unicode text of exactly `length` characters
    Char,  // single-byte text of exactly `length` characters
    NText,  // unbounded Unicode text
};

struct Column {
    const char* name;
    Type type;
    int length = 0;  // characters, for the text types with a length
};

struct Index {
    const char* name;
    std::vector<const char*> columns;
    bool unique = false;
};

struct Table {
    Database database;
    const char* name;
    std::vector<Column> columns;
    std::vector<Index> indexes = {};
    // Text columns searched for what they contain ("like '%…%'"), with a
    // trigram index of their own: on SQLite one FTS5 table over them kept in
    // step by triggers (textIndexTable), on PostgreSQL a pg_trgm GIN index
    // each. SQL Server databases are left as they are.
    std::vector<const char*> textIndexed = {};
};

// A view whose SELECT is written in the SQL every engine understands
// (unquoted names, joins, CASE, no engine functions). `columns` lists the
// names callers rely on, for checking an existing database. Joining texts
// is "||" on PostgreSQL and SQLite and "+" on SQL Server: a view that joins
// texts gives SQL Server its own SELECT.
struct View {
    Database database;
    const char* name;
    const char* select;
    std::vector<const char*> columns;
    const char* sqlServerSelect = nullptr;
};

struct Schema {
    std::vector<Table> tables;
    std::vector<View> views;

    // Look-ups compare names without regard to letter case, as the engines do.
    const Table* table(const QString& name) const;
    const View* view(const QString& name) const;
    const Column* column(const QString& table, const QString& column) const;
    // The maximum length of a text column, 0 when unbounded or not text.
    int maxLength(const QString& table, const QString& column) const;
};

// Every table and view of the program. Each subsystem contributes its
// tables in a file of its own below schema/.
const Schema& programSchema();

}  // namespace rezori::schema
