#pragma once

#include <QString>

namespace rezori {

class Connection;

// The term that finds the `patient` rows whose text column contains a value:
// `pattern` is the bound placeholder of "%value%", `value` the text itself.
// Every form finds the same rows as "column like pattern" (case-insensitive
// as SQL Server compares); on SQLite the term reads an index where one
// serves: the text index (schema::textIndexTable) when the value has three
// characters in a row without a wildcard, else a column's own index, which
// is a tenth of the table to scan, unless `narrowedByDates` (the search is
// bounded by a date range, whose few rows are cheaper to check than the whole
// index). PostgreSQL's planner finds its trigram indexes itself.
QString containsTerm(const Connection& connection, const QString& column, const QString& pattern, const QString& value,
    bool narrowedByDates);

}  // namespace rezori
