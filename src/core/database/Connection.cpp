#include "core/database/Connection.h"

#include "core/Error.h"
#include "core/database/Statement.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>

namespace rezori {

namespace {

QString uniqueName(const QString& name)
{
    static QAtomicInt counter;
    return name + QLatin1Char('#') + QString::number(counter.fetchAndAddRelaxed(1));
}

// An ODBC value in braces, so that ";" and "=" in it are data.
QString odbcValue(const QString& value)
{
    QString escaped = value;
    escaped.replace(QLatin1Char('}'), QLatin1String("}}"));
    return QLatin1Char('{') + escaped + QLatin1Char('}');
}

QString sqlServerConnectionString(const DataLink& link)
{
    QString server = link.host.isEmpty() ? QStringLiteral("localhost") : link.host;
    if (!link.instance.isEmpty())
        server += QLatin1Char('\\') + link.instance;
    QString text = QStringLiteral("DRIVER={FreeTDS};SERVER=") + odbcValue(server);
    if (link.port > 0)
        text += QStringLiteral(";PORT=") + QString::number(link.port);
    text += QStringLiteral(";DATABASE=") + odbcValue(link.database) + QStringLiteral(";UID=") + odbcValue(link.user)
        + QStringLiteral(";PWD=") + odbcValue(link.password) + QStringLiteral(";TDS_Version=7.4;ClientCharset=UTF-8");
    return text;
}

}  // namespace

Connection::Connection(const DataLink& link, const QString& name) : link_(link), name_(uniqueName(name))
{
    if (link_.engine == DatabaseEngine::SqlServer && link_.integratedSecurity)
        throw Error(ErrorCode::Database,
            QStringLiteral("数据连接 %1 使用 Windows 集成身份验证，本系统需要用户名和密码").arg(link_.fileName));
    database_ = QSqlDatabase::addDatabase(dialect().driverName(), name_);
    switch (link_.engine) {
    case DatabaseEngine::Sqlite:
        database_.setDatabaseName(link_.database);
        database_.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        break;
    case DatabaseEngine::PostgreSql:
        database_.setHostName(link_.host);
        if (link_.port > 0)
            database_.setPort(link_.port);
        database_.setDatabaseName(link_.database);
        database_.setUserName(link_.user);
        database_.setPassword(link_.password);
        database_.setConnectOptions(QStringLiteral("connect_timeout=5;application_name=RezoriUS"));
        break;
    case DatabaseEngine::SqlServer:
        database_.setDatabaseName(sqlServerConnectionString(link_));
        break;
    }
    open();
}

Connection::~Connection()
{
    preparedQueries_.clear();
    database_.close();
    database_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
}

void Connection::open()
{
    if (link_.engine == DatabaseEngine::Sqlite && !QFileInfo(QFileInfo(link_.database).absolutePath()).isDir())
        throw Error(ErrorCode::Database, QStringLiteral("数据库文件夹不存在: %1").arg(link_.database));
    if (!database_.open()) {
        const QString reason = database_.lastError().text();
        database_.close();
        throw Error(ErrorCode::Database, QStringLiteral("无法打开数据库 (%1): %2").arg(link_.describe(), reason));
    }
    if (link_.engine == DatabaseEngine::Sqlite) {
        // The station's own database holds patient data: owner only.
        QFile::setPermissions(link_.database, QFile::ReadOwner | QFile::WriteOwner);
        Statement::run(*this, QStringLiteral("PRAGMA journal_mode=WAL"));
        Statement::run(*this, QStringLiteral("PRAGMA synchronous=NORMAL"));
        const QString workList = QFileInfo(link_.database).absolutePath() + QStringLiteral("/rara.db");
        Statement(*this, QStringLiteral("ATTACH DATABASE :file AS rara"))
            .bind(QStringLiteral(":file"), workList)
            .exec();
    }
}

void Connection::reopen()
{
    preparedQueries_.clear();
    database_.close();
    open();
}

}  // namespace rezori
