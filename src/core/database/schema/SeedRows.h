#pragma once

#include "core/database/schema/SchemaModel.h"

#include <QString>
#include <QStringList>

namespace rezori {

class Connection;

namespace schema {

// Fills tables that were just created with the rows a new station starts
// with, read from a seed file of the station folder (JSON, UTF-8):
//
//   {"tables": [{"table": "脏器列表1", "rows": [{"zid": 1, "脏器": "肝脏", "费用": "30"}, …]}, …]}
//
// Only the tables named in `newTables` are filled, so a table that already
// existed is never touched. Table and column names must be those of the
// schema for this database (the statements use the schema's spelling, never
// the file's text); values are bound. Key values given in the file are kept,
// so rows can refer to each other, and the engine's numbering continues after
// them. The rows of all tables go in one transaction. A missing file seeds
// nothing; a malformed one throws Error(MalformedFile) and nothing is added.
void seedNewTables(const Connection& connection, const Schema& schema, Database database, const QStringList& newTables,
    const QString& seedFile);

}  // namespace schema
}  // namespace rezori
