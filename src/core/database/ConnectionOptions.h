#pragma once

#include <QString>

namespace rezori {

struct DataLink;

// The QPSQL connect options of a PostgreSQL link: a connect timeout, the
// program's name, and the link's sslmode ("require" when it only asks for
// encryption).
QString postgreSqlConnectOptions(const DataLink& link);

// The ODBC connection string of a SQL Server link through FreeTDS; values in
// braces, so ";" and "=" in them are data. A link asking for encryption
// requires TLS.
QString sqlServerConnectionString(const DataLink& link);

}  // namespace rezori
