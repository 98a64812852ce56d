#pragma once

#include "core/database/DatabaseEngine.h"
#include "core/database/schema/SchemaModel.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace rezori {

// Everything that differs between the database engines: the Qt driver,
// column types, row limits, the key of a new row, names in other databases,
// and how dates travel. Statements are otherwise written once, with every
// value bound as a parameter.
class Dialect {
public:
    static const Dialect& of(DatabaseEngine engine);

    DatabaseEngine engine() const { return engine_; }
    QString driverName() const;

    // The column definition for CREATE TABLE and ALTER TABLE … ADD.
    QString columnDefinition(const schema::Column& column) const;
    QString addColumnStatement(const QString& table, const schema::Column& column) const;

    // "select <columns and the rest of the statement>" limited to `rows` rows:
    // "select top n …" on SQL Server, "… limit n" elsewhere.
    QString selectFirst(int rows, const QString& columnsAndRest) const;
    // "select <columns and the rest>" from row `offset` on, at most `rows`
    // rows; the rest must end with its ORDER BY.
    QString selectPage(int offset, int rows, const QString& columnsAndRest) const;

    // The integer a text column holds, for comparing numbers typed into text
    // columns (age): null, or 0 on SQLite, where the text is no integer.
    QString integerOfText(const QString& column) const;
    // A case-insensitive LIKE, as SQL Server's usual collation compares.
    QString likeOperator() const;

    // An INSERT that yields the new row's key as the first column of its one
    // result row.
    QString insertReturningKey(const QString& table, const QStringList& columns, const QString& keyColumn) const;
    // The same with the caller's placeholders, one per column, for columns
    // whose names cannot be placeholders (Chinese names).
    QString insertReturningKey(
        const QString& table, const QStringList& columns, const QStringList& placeholders, const QString& keyColumn) const;

    // A table of another database of the same server, such as the work-list
    // table [RARA].[dbo].[ExamsScheduled]: a schema on PostgreSQL, an
    // attached database on SQLite.
    QString otherDatabaseTable(const QString& database, const QString& table) const;

    // The value to bind for a date and time. SQLite stores text, always in
    // "yyyy-MM-dd HH:mm:ss" so that range comparisons work.
    QVariant dateTimeValue(const QDateTime& value) const;

private:
    explicit Dialect(DatabaseEngine engine) : engine_(engine) { }

    DatabaseEngine engine_;
};

// Reads a date and time as any engine returns it (QDateTime, or SQLite's text
// with a blank or a "T" between date and time); invalid when empty.
QDateTime readDateTime(const QVariant& value);

}  // namespace rezori
