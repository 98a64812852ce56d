/*
 * Turns a parsed data link into driver-specific connection settings: a QPSQL option string and a
 * FreeTDS ODBC connection string. Both are plain functions of the link, and Connection uses them
 * to configure its QSqlDatabase.
 */
#include "core/database/ConnectionOptions.h"

#include "core/database/DataLink.h"

namespace rezori {

namespace {

// An ODBC value in braces, so that ";" and "=" in it are data.
QString odbcValue(const QString& value)
{
    QString escaped = value;
    // Inside braces ODBC escapes "}" by doubling it, so "a}b" becomes "{a}}b}".
    escaped.replace(QLatin1Char('}'), QLatin1String("}}"));
    return QLatin1Char('{') + escaped + QLatin1Char('}');
}

}  // namespace

QString postgreSqlConnectOptions(const DataLink& link)
{
    QString options = QStringLiteral("connect_timeout=5;application_name=RezoriUS");
    // The data-link reader admits libpq's sslmode words only.
    const QString sslMode = !link.sslMode.isEmpty() ? link.sslMode
        : link.encrypt                              ? QStringLiteral("require")
                                                    : QString();
    if (!sslMode.isEmpty())
        options += QStringLiteral(";sslmode=") + sslMode;
    return options;
}

QString sqlServerConnectionString(const DataLink& link)
{
    // An instance name follows a backslash: host "db1" with instance "SQLEXPRESS" gives
    // SERVER={db1\SQLEXPRESS}.
    QString server = link.host.isEmpty() ? QStringLiteral("localhost") : link.host;
    if (!link.instance.isEmpty())
        server += QLatin1Char('\\') + link.instance;
    QString text = QStringLiteral("DRIVER={FreeTDS};SERVER=") + odbcValue(server);
    if (link.port > 0)
        text += QStringLiteral(";PORT=") + QString::number(link.port);
    text += QStringLiteral(";DATABASE=") + odbcValue(link.database) + QStringLiteral(";UID=") + odbcValue(link.user)
        + QStringLiteral(";PWD=") + odbcValue(link.password) + QStringLiteral(";TDS_Version=7.4;ClientCharset=UTF-8");
    if (link.encrypt)
        text += QStringLiteral(";Encryption=require");
    return text;
}

}  // namespace rezori
