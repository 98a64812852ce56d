#pragma once

#include "ArchiveGenerator.h"

#include "core/database/DataLink.h"

#include <optional>

namespace rezori::bench {

// Generated archives are kept, since making a million examinations takes
// minutes: a SQLite file under /tmp/rezori-bench-archive/, and a database of
// the PostgreSQL test server named by REZORI_TEST_PG_HOST, _PORT, _USER and
// _PASSWORD. A stored archive is used again when it was made for the same
// shape and schema and holds all its rows; otherwise it is made anew.

DataLink sqliteArchive(const ArchiveShape& shape);
// nullopt when no PostgreSQL test server is configured.
std::optional<DataLink> postgresArchive(const ArchiveShape& shape);

}  // namespace rezori::bench
