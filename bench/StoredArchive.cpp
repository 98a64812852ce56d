/*
 * Provides benchmark archives that are generated once and reused across runs. Each archive is
 * named after its shape plus a short digest of the main schema's DDL, so a schema change produces
 * a new name. sqliteArchive and postgresArchive reuse an archive only when its patient row count
 * equals shape.examinations. Otherwise they delete or drop it and call generate, which fills it
 * through generateArchive and, on PostgreSQL, runs vacuum analyze afterwards.
 */
#include "StoredArchive.h"

#include "core/Error.h"
#include "core/database/Connection.h"
#include "core/database/Statement.h"
#include "core/database/schema/SchemaBuilder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <cstdio>

namespace rezori::bench {

namespace {

// The shape and the main database's DDL on the engine, so that a schema
// change (a new index, say) makes the archive again.
QString archiveName(const ArchiveShape& shape, DatabaseEngine engine)
{
    const QStringList ddl
        = schema::createStatements(schema::programSchema(), schema::Database::Main, Dialect::of(engine));
    // The DDL is joined with newlines before hashing, so a change to any statement changes the
    // digest.
    const QByteArray digest = QCryptographicHash::hash(ddl.join(QLatin1Char('\n')).toUtf8(), QCryptographicHash::Sha1);
    // The name is the shape key, a hyphen and the first 8 hex digits of the SHA-1, for example
    // "<key>-1a2b3c4d".
    return shape.key() + QLatin1Char('-') + QString::fromLatin1(digest.toHex().left(8));
}

qint64 rowCount(const Connection& connection)
{
    try {
        Statement count(connection, QStringLiteral("select count(*) from patient"));
        count.exec();
        // An empty result counts as zero rows.
        return count.next() ? count.value(0).toLongLong() : 0;
    } catch (const Error&) {
        // A database that cannot be read, or that has no patient table, returns -1, which matches
        // no count of examinations.
        return -1;
    }
}

void generate(const DataLink& link, const ArchiveShape& shape, const char* where)
{
    std::fprintf(stderr, "Generating %lld examinations into %s …\n", shape.examinations, where);
    QElapsedTimer timer;
    timer.start();
    const Connection connection(link, QStringLiteral("generator"));
    generateArchive(connection, shape);
    // Only PostgreSQL gets the vacuum, so that its planner statistics reflect the freshly loaded
    // rows.
    if (link.engine == DatabaseEngine::PostgreSql) {
        // What autovacuum does to a server's tables after a bulk load.
        Statement::run(connection, QStringLiteral("vacuum analyze patient"));
    }
    std::fprintf(stderr, "Generated in %.0f s\n", double(timer.elapsed()) / 1000);
}

DataLink postgresLink(const QString& database)
{
    DataLink link;
    link.fileName = QStringLiteral("bench-postgres.udl");
    link.provider = QStringLiteral("PostgreSQL");
    link.engine = DatabaseEngine::PostgreSql;
    link.host = qEnvironmentVariable("REZORI_TEST_PG_HOST");
    // toInt gives 0 when the variable is unset or not a number.
    link.port = qEnvironmentVariable("REZORI_TEST_PG_PORT").toInt();
    link.user = qEnvironmentVariable("REZORI_TEST_PG_USER");
    link.password = qEnvironmentVariable("REZORI_TEST_PG_PASSWORD");
    link.database = database;
    return link;
}

}  // namespace

DataLink sqliteArchive(const ArchiveShape& shape)
{
    const QString folder = QStringLiteral("/tmp/rezori-bench-archive");
    // mkpath succeeds when the folder already exists.
    QDir().mkpath(folder);
    DataLink link;
    link.fileName = QStringLiteral("bench-sqlite.udl");
    link.provider = QStringLiteral("SQLite");
    link.engine = DatabaseEngine::Sqlite;
    link.database = folder + QLatin1Char('/') + archiveName(shape, DatabaseEngine::Sqlite) + QStringLiteral(".db");
    if (QFile::exists(link.database)) {
        // This opens a separate, short-lived "check" connection to count the rows.
        if (rowCount(Connection(link, QStringLiteral("check"))) == shape.examinations)
            return link;
        // The -wal and -shm side files go along with the database, so none is left beside the
        // regenerated file.
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(link.database + suffix);
    }
    generate(link, shape, qPrintable(link.database));
    return link;
}

std::optional<DataLink> postgresArchive(const ArchiveShape& shape)
{
    if (qEnvironmentVariable("REZORI_TEST_PG_HOST").isEmpty())
        return std::nullopt;
    // The name is lowercased and every character other than a–z and 0–9 becomes "_", so
    // "-1a2b3c4d" becomes "_1a2b3c4d". The name is spliced into drop and create unquoted.
    const QString database = QStringLiteral("rz_archive_")
        + archiveName(shape, DatabaseEngine::PostgreSql)
              .toLower()
              .replace(QRegularExpression(QStringLiteral("[^a-z0-9]")), QStringLiteral("_"));
    const DataLink link = postgresLink(database);
    {
        // Creating and dropping run over a connection to the "postgres" database, since the
        // archive database cannot be dropped from a connection to itself.
        const Connection server(postgresLink(QStringLiteral("postgres")), QStringLiteral("bench-admin"));
        Statement exists(server, QStringLiteral("select 1 from pg_database where datname = :name"));
        if (exists.bind(QStringLiteral(":name"), database).exec().next()) {
            if (rowCount(Connection(link, QStringLiteral("check"))) == shape.examinations)
                return link;
            // "with (force)" ends other sessions on the database so that the drop can proceed.
            Statement::run(server, QStringLiteral("drop database ") + database + QStringLiteral(" with (force)"));
        }
        // The inner scope closes the admin connection before generate opens its own.
        Statement::run(server, QStringLiteral("create database ") + database);
    }
    generate(link, shape, qPrintable(QStringLiteral("PostgreSQL database ") + database));
    return link;
}

}  // namespace rezori::bench
