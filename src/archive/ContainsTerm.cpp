#include "archive/ContainsTerm.h"

#include "core/database/Connection.h"
#include "core/database/schema/SchemaBuilder.h"

#include <algorithm>

namespace rezori {

namespace {

// A trigram index answers a LIKE pattern from the runs of three characters
// it holds; a shorter pattern finds nothing through it.
bool hasTrigram(const QString& value)
{
    int run = 0;
    for (const char32_t character : value.toUcs4()) {
        run = character == U'%' || character == U'_' ? 0 : run + 1;
        if (run == 3)
            return true;
    }
    return false;
}

bool named(const char* name, const QString& column)
{
    return column.compare(QString::fromUtf8(name), Qt::CaseInsensitive) == 0;
}

bool isTextIndexed(const schema::Table& table, const QString& column)
{
    return std::any_of(table.textIndexed.begin(), table.textIndexed.end(),
        [&](const char* indexed) { return named(indexed, column); });
}

bool hasOwnIndex(const schema::Table& table, const QString& column)
{
    return std::any_of(table.indexes.begin(), table.indexes.end(),
        [&](const schema::Index& index) { return index.columns.size() == 1 && named(index.columns.front(), column); });
}

}  // namespace

QString containsTerm(const Connection& connection, const QString& column, const QString& pattern, const QString& value,
    bool narrowedByDates)
{
    const QString like = column + QLatin1Char(' ') + connection.dialect().likeOperator() + QLatin1Char(' ') + pattern;
    if (connection.engine() != DatabaseEngine::Sqlite)
        return like;
    const schema::Table& patient = *schema::programSchema().table(QStringLiteral("patient"));
    if (hasTrigram(value) && isTextIndexed(patient, column) && connection.hasTextIndex(patient)) {
        const QString text = schema::textIndexTable(patient);
        return QStringLiteral("id in (select rowid from %1 where %1.%2 like %3)").arg(text, column, pattern);
    }
    // SQLite's LIKE cannot seek in the index, but scanning it reads far less
    // than the table; SQLite would read it first even when a date range
    // leaves a few hundred rows to check.
    if (!narrowedByDates && hasOwnIndex(patient, column))
        return QStringLiteral("id in (select id from patient where %1)").arg(like);
    return like;
}

}  // namespace rezori
