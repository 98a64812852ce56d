#pragma once

#include "core/database/ServerProcedures.h"

#include <memory>

namespace rezori {

class Connection;

// The procedures on examination rows for a connection: the site's by name
// on SQL Server, the program's own (through PatientTable, by id) on
// PostgreSQL and SQLite.
std::unique_ptr<ServerProcedures> examinationProcedures(const Connection& connection);

}  // namespace rezori
