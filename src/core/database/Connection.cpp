/*
 * Opens and closes a Qt SQL connection described by a data link. The constructor registers a
 * QSqlDatabase under a name made unique by a process-wide counter. It then fills that database per
 * engine: a SQLite file path with a busy timeout, PostgreSQL host, credentials and
 * postgreSqlConnectOptions, or a SQL Server ODBC string from sqlServerConnectionString. Finally it
 * calls open(), which for SQLite restricts the files to their owner, switches to WAL and attaches
 * the folder's rara.db as schema "rara". reopen() clears the prepared-query cache before repeating
 * open(), and the destructor drops every handle to the name before removing it.
 */
#include "core/database/Connection.h"

#include "core/Error.h"
#include "core/database/ConnectionOptions.h"
#include "core/database/Statement.h"
#include "core/database/schema/SchemaBuilder.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>

namespace rezori {

namespace {

QString uniqueName(const QString& name)
{
    // One counter serves every connection in the process, and fetch-and-add gives each call its
    // own number. For example, two connections both asked for as "mainconnect" are registered
    // under two different names, "mainconnect#n" and "mainconnect#m".
    static QAtomicInt counter;
    return name + QLatin1Char('#') + QString::number(counter.fetchAndAddRelaxed(1));
}

// Makes an absent database file empty and owner-only (SQLite takes an
// empty file as an empty database, and its journals take the file's mode);
// an existing one becomes owner-only.
void makeOwnerOnly(const QString& path)
{
    constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;
    QFile file(path);
    // NewOnly makes the open fail rather than truncate if the file appears between the check and
    // the open. The QFile closes when it leaves scope, leaving a zero-byte file behind.
    if (!file.exists())
        file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly);
    else
        file.setPermissions(kOwnerOnly);
}

}  // namespace

Connection::Connection(const DataLink& link, const QString& name) : link_(link), name_(uniqueName(name))
{
    // The check comes before addDatabase, so a refused link never registers a named connection.
    if (link_.engine == DatabaseEngine::SqlServer && link_.integratedSecurity)
        throw Error(ErrorCode::Database,
            QStringLiteral("数据连接 %1 使用 Windows 集成身份验证，本系统需要用户名和密码").arg(link_.fileName));
    // dialect() reads link_, which is already set because link_ is the first member initialised.
    database_ = QSqlDatabase::addDatabase(dialect().driverName(), name_);
    switch (link_.engine) {
    case DatabaseEngine::Sqlite:
        database_.setDatabaseName(link_.database);
        // The timeout is in milliseconds: a statement meeting a locked database keeps retrying for
        // up to 5 s before it fails.
        database_.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        break;
    case DatabaseEngine::PostgreSql:
        database_.setHostName(link_.host);
        // A port of 0 means none was given, so the driver's default port applies.
        if (link_.port > 0)
            database_.setPort(link_.port);
        database_.setDatabaseName(link_.database);
        database_.setUserName(link_.user);
        database_.setPassword(link_.password);
        database_.setConnectOptions(postgreSqlConnectOptions(link_));
        break;
    case DatabaseEngine::SqlServer:
        // For the ODBC driver, the database name carries the whole connection string, server and
        // credentials included.
        database_.setDatabaseName(sqlServerConnectionString(link_));
        break;
    }
    open();
}

Connection::~Connection()
{
    // Cached queries refer to this connection, so they are dropped first. database_ is then reset
    // to an empty handle, because removeDatabase expects no live QSqlDatabase copies of the name.
    preparedQueries_.clear();
    database_.close();
    database_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
}

void Connection::open()
{
    // The work-list database sits beside the main database file, in the same folder.
    const QString workList = QFileInfo(link_.database).absolutePath() + QStringLiteral("/rara.db");
    if (link_.engine == DatabaseEngine::Sqlite) {
        if (!QFileInfo(QFileInfo(link_.database).absolutePath()).isDir())
            throw Error(ErrorCode::Database, QStringLiteral("数据库文件夹不存在: %1").arg(link_.database));
        // The station's databases hold patients' names and birth dates:
        // owner only, from their first byte.
        makeOwnerOnly(link_.database);
        makeOwnerOnly(workList);
    }
    if (!database_.open()) {
        const QString reason = database_.lastError().text();
        // The driver's reason is read before closing. The message names the link through
        // describe(), which shows the login but never the password.
        database_.close();
        throw Error(ErrorCode::Database, QStringLiteral("无法打开数据库 (%1): %2").arg(link_.describe(), reason));
    }
    if (link_.engine == DatabaseEngine::Sqlite) {
        // In WAL mode readers keep going while one writer works; synchronous=NORMAL syncs at
        // checkpoints rather than at every commit.
        Statement::run(*this, QStringLiteral("PRAGMA journal_mode=WAL"));
        Statement::run(*this, QStringLiteral("PRAGMA synchronous=NORMAL"));
        // The path is bound as a parameter rather than pasted into the SQL, so quotes in a folder
        // name need no escaping. The work-list tables are then reached as rara.<table>.
        Statement(*this, QStringLiteral("ATTACH DATABASE :file AS rara"))
            .bind(QStringLiteral(":file"), workList)
            .exec();
    }
}

void Connection::reopen()
{
    // Cached statements belong to the session being closed, so they go before close().
    preparedQueries_.clear();
    database_.close();
    open();
}

bool Connection::hasTextIndex(const schema::Table& table) const
{
    // Both true and false are cached, keyed by table name, so a table without an index is not
    // asked about again. reopen() leaves this cache as it is.
    const QString name = QString::fromUtf8(table.name);
    const auto known = textIndexes_.find(name);
    if (known != textIndexes_.end())
        return known->second;
    return textIndexes_[name] = schema::hasTextIndex(*this, table);
}

}  // namespace rezori
