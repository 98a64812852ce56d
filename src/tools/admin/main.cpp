// rezori-admin: sets up and checks a station's databases without the windows,
// so a multi-room site can be prepared from a script.
//
//   rezori-admin init-db  --link FILE [--template] [--station DIR]
//   rezori-admin check-db --link FILE [--template] [--station DIR]
//
// init-db creates a new database's tables, indexes and views, or adds what an
// existing one lacks (never dropping anything); check-db only reports.
// --template works on a template database ("model.udl") instead of the
// examination database. --station names the station folder that relative
// and Windows paths resolve against ($REZORI_HOME or ~/.local/share/RezoriUS).
//
// Output: one line per missing or created object, then a summary line.
// Exit status: 0 complete, 1 objects missing (check-db), 2 bad usage,
// 3 the database could not be opened or changed.

#include "core/Error.h"
#include "core/database/Connection.h"
#include "core/database/schema/SchemaBuilder.h"
#include "core/station/PathMap.h"
#include "core/station/StationFolder.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

namespace {

enum ExitStatus { kComplete = 0, kIncomplete = 1, kBadUsage = 2, kFailed = 3 };

using rezori::schema::Database;

int badUsage(const QCommandLineParser& parser, const QString& problem)
{
    QTextStream(stderr) << "rezori-admin: " << problem << "\n\n" << parser.helpText();
    return kBadUsage;
}

int runSchemaCommand(bool create, const rezori::DataLink& link, bool templateDatabase)
{
    QTextStream out(stdout);
    const rezori::Connection connection(link, QStringLiteral("rezori-admin"));
    const rezori::schema::Schema& schema = rezori::schema::programSchema();
    const QList<Database> databases = templateDatabase ? QList<Database> {Database::Template}
                                                       : QList<Database> {Database::Main, Database::WorkList};
    bool complete = true;
    for (Database database : databases) {
        const rezori::schema::SchemaReport report = rezori::schema::checkSchema(connection, schema, database);
        for (const QString& line : report.describe())
            out << (create ? QStringLiteral("创建: ") : QStringLiteral("缺少: ")) << line << '\n';
        if (create)
            rezori::schema::createMissing(connection, schema, database, report);
        complete = complete && (create || report.complete());
    }
    out << (complete ? QStringLiteral("数据库结构完整: ") : QStringLiteral("数据库结构不完整: ")) << link.describe()
        << '\n';
    return complete ? kComplete : kIncomplete;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("rezori-admin"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Creates and checks the databases of a RezoriUS station."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("init-db or check-db"));
    const QCommandLineOption link(
        QStringLiteral("link"), QStringLiteral("The data-link (.udl) file of the database."), QStringLiteral("file"));
    const QCommandLineOption templateDatabase(
        QStringLiteral("template"), QStringLiteral("Work on a template database instead of the examination database."));
    const QCommandLineOption station(QStringLiteral("station"),
        QStringLiteral("The station folder paths resolve against."), QStringLiteral("folder"));
    parser.addOptions({link, templateDatabase, station});
    parser.process(app);

    const QStringList arguments = parser.positionalArguments();
    if (arguments.size() != 1)
        return badUsage(parser, QStringLiteral("give one command"));
    const QString command = arguments.first();
    if (command != QLatin1String("init-db") && command != QLatin1String("check-db"))
        return badUsage(parser, QStringLiteral("unknown command \"%1\"").arg(command));
    if (!parser.isSet(link))
        return badUsage(parser, QStringLiteral("--link is required"));

    try {
        const QString folder = parser.isSet(station) ? parser.value(station) : rezori::stationFolderLocation();
        const rezori::PathMap paths = rezori::PathMap::loadForStation(folder);
        const rezori::DataLink dataLink = rezori::readDataLink(parser.value(link), paths);
        return runSchemaCommand(command == QLatin1String("init-db"), dataLink, parser.isSet(templateDatabase));
    } catch (const rezori::Error& e) {
        QTextStream(stderr) << "rezori-admin: " << e.message() << '\n';
        return kFailed;
    }
}
