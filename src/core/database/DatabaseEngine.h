#pragma once

namespace rezori {

// The database engines a station can work on: SQL Server (legacy sites,
// through ODBC and FreeTDS), PostgreSQL (the shared server of a department)
// and SQLite (the embedded default of a single room).
enum class DatabaseEngine { SqlServer, PostgreSql, Sqlite };

}  // namespace rezori
