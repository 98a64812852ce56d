/*
 * Turns a driver's command-line database spec into a link, creates the database and its tables,
 * and assembles a windowless station. The constructor works in order: station folder, daily log, a
 * connection named mainconnect, config.xml with the room saved, path map, server procedures on
 * that connection, save roots and login, then the examination record. The record is given
 * references to those members and to view_. record_ is declared last, so it is destroyed before
 * everything it refers to.
 */
#include "DriverStation.h"

#include "core/Error.h"
#include "core/database/Statement.h"
#include "core/log/DailyLog.h"
#include "core/station/StationFolder.h"

#include <QDir>

namespace rezori::reliability {

DataLink databaseLink(const QString& spec)
{
    // The text before the first colon picks the engine, and everything after it is the name. So
    // "sqlite:/tmp/a:b.db" gives kind sqlite and name /tmp/a:b.db.
    const QString kind = spec.section(QLatin1Char(':'), 0, 0);
    const QString name = spec.section(QLatin1Char(':'), 1);
    if (kind == QLatin1String("pg"))
        return test::testServerLink(name);
    // Any kind other than pg or sqlite, and sqlite with nothing after the colon, is refused with
    // InvalidArgument.
    if (kind != QLatin1String("sqlite") || name.isEmpty())
        throw Error(ErrorCode::InvalidArgument, QStringLiteral("database must be sqlite:<file> or pg:<name>: ") + spec);
    DataLink link;
    link.fileName = QStringLiteral("reliability-sqlite.udl");
    link.provider = QStringLiteral("SQLite");
    link.engine = DatabaseEngine::Sqlite;
    // A relative file name is made absolute against the process's current directory.
    link.database = QDir(name).absolutePath();
    return link;
}

void prepareDatabase(const QString& spec)
{
    const DataLink link = databaseLink(spec);
    if (link.engine == DatabaseEngine::PostgreSql) {
        // A connection to the server's postgres database issues the create, because the new
        // database cannot be connected to before it exists. The name is joined into the statement
        // as given.
        const Connection admin(test::testServerLink(QStringLiteral("postgres")), QStringLiteral("reliability-admin"));
        Statement::run(admin, QStringLiteral("create database ") + link.database);
    }
    const Connection connection(link, QStringLiteral("reliability-prepare"));
    test::createExaminationSchema(connection);
}

DriverStation::DriverStation(const QString& spec, const QString& folder, const QString& room, const QString& user)
    : room_(room)
{
    // The folder is set up before the log and config.xml are placed inside it.
    ensureStationFolder(folder, QStringLiteral(REZORI_SOURCE_DATA_DIR));
    // The station's daily log goes into its folder, as the workstation's does.
    installDailyLog(std::make_unique<DailyLog>(QDir(folder).filePath(QStringLiteral("cslog"))));
    connection_ = std::make_unique<Connection>(databaseLink(spec), QStringLiteral("mainconnect"));
    params_ = std::make_unique<TSystemParams>(QDir(folder).filePath(QStringLiteral("config.xml")));
    params_->WriteString(QStringLiteral("/config/WorkRoom"), QStringLiteral("WorkRoomName"), room);
    params_->Save();
    paths_ = std::make_unique<PathMap>(folder);
    procedures_ = examinationProcedures(*connection_);
    savePath_ = test::stationFolderRoots();
    login_ = test::userWithEveryRight(user);
    // The record holds references to the connection, params, paths, save roots, login, procedures
    // and view_. Every one of them must stay alive while the record is used.
    record_ = std::make_unique<ExaminationRecord>(
        RecordEnvironment {*connection_, nullptr, *params_, *paths_, savePath_, login_, *procedures_,
            programDirectory(folder), room, [] { return EntryDefaults(); }, [] { return true; }},
        view_);
}

}  // namespace rezori::reliability
