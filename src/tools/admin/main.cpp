// rezori-admin: sets up and checks a station's databases without the windows,
// so a multi-room site can be prepared from a script.
//
//   rezori-admin init-db  --link FILE [--template] [--station DIR]
//   rezori-admin check-db --link FILE [--template] [--station DIR]
//   rezori-admin add-user --link FILE --number N --name NAME [--station DIR]
//   rezori-admin init-station [--station DIR]
//   rezori-admin set-storage --link FILE [--images PATH [--images-local PATH]]
//                            [--recordings PATH [--recordings-local PATH]]
//   rezori-admin hash-passwords --link FILE [--station DIR]
//   rezori-admin add-registration --link FILE [--station DIR] < registrations.csv
//   rezori-admin add-queue-entry --link FILE [--station DIR] < entries.csv
//   rezori-admin add-queue-room --link FILE --room NAME [--station-room NAME]
//                               [--queue NAME] [--station DIR]
//
// init-db creates a new database's tables, indexes and views, or adds what an
// existing one lacks (never dropping anything); check-db only reports.
// add-user reads the password twice from standard input, one line each, and
// never from the command line. Into an empty user table it adds the first
// administrator, with every right; otherwise a user without a role, who has
// no rights until an administrator gives one. init-station creates a new
// station folder from the installed data, as the first start does, and
// leaves an existing one as it is.
// set-storage writes the site's storage roots (the image and recording roots
// every station files into); PATH is what stations store in the examination
// rows, in Windows (\\server\share\images) or Linux form, and the -local
// PATH is how stations reach it when it differs. Without paths it shows the
// roots. init-db gives a database without roots the station-folder defaults
// "images" and "records" (each station then stores below its own folder),
// and a database without queues, priorities and rooms the queues and
// priorities 普通, 急诊, 预约, 憋尿 and the room "公共诊室".
// hash-passwords replaces every clear password of the site's users by its
// hash and has the site keep hashes from then on; run it once every room
// works with this program, as Windows stations compare clear passwords.
// add-registration puts registrations in, as a registration desk would, for
// a site without one, a demonstration or a test: UTF-8 CSV on standard
// input, a header row of registration column names (any of them, such as
// brxm, sex, age, AgeUnit, ksmc, MenZhenHao, ZhuYuanHao, SQ_item, sq_keshi,
// sq_doctor, lczd), one registration a line. Modality defaults to "US",
// DJ_date to now, JCState to 0, Accnu to the new id. It prints the new ids,
// one a line; a header naming a column the registration table does not
// have is refused before anything is added (exit 2).
// add-queue-entry puts waiting-queue entries in, as a triage desk would:
// UTF-8 CSV on standard input, a header row of queue-entry column names
// (any of them, such as patientname, sex, age, ageunit, checkPart,
// PaiDuiHao, IsPred) and "queue", "priority" and "room" by name (the room
// defaults to "公共诊室"), one entry a line. Entries wait (排队中, call state
// 0, no handling room). It prints the new ZDLIDs, one a line. A header
// naming an unknown column, or a line naming an unknown queue, priority or
// room or holding a value its column cannot hold, is refused before
// anything is added (exit 2).
// add-queue-room gives a station a room of the waiting queue where no triage
// side keeps the rooms: the room NAME (made with the queue NAME, default
// "普通", as its default queue when it is new) and the station whose room
// name (/config/WorkRoom WorkRoomName) is --station-room (default: the
// room's name) mapped to it. It prints the room's id.
// --template works on a template database ("model.udl") instead of the
// examination database. --station names the station folder that relative
// and Windows paths resolve against ($REZORI_HOME or ~/.local/share/RezoriUS).
//
// Output: one line per missing or created object, then a summary line.
// Exit status: 0 complete, 1 objects missing (check-db, or init-db when a
// unique index cannot be made over rows with duplicate values, which both
// list) or the user number taken (add-user), 2 bad usage, 3 the database
// could not be opened or changed.

#include "core/Error.h"
#include "core/database/Connection.h"
#include "core/database/StorageRoots.h"
#include "core/database/schema/SchemaBuilder.h"
#include "core/station/PathMap.h"
#include "core/station/StationFolder.h"
#include "core/users/UserDirectory.h"
#include "registration/RegistrationImport.h"
#include "registration/RegistrationTable.h"
#include "registration/queue/QueueEntryImport.h"
#include "registration/queue/QueueSeed.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <optional>
#include <termios.h>
#include <unistd.h>

namespace {

enum ExitStatus { kComplete = 0, kIncomplete = 1, kNumberTaken = 1, kBadUsage = 2, kFailed = 3 };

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
        if (!create) {
            complete = complete && report.complete();
            continue;
        }
        rezori::schema::createMissing(connection, schema, database, report);
        // What could not be made (a unique index over duplicates) is still missing.
        const rezori::schema::SchemaReport left = rezori::schema::checkSchema(connection, schema, database);
        for (const QString& line : left.describe())
            out << QStringLiteral("未能创建: ") << line << '\n';
        complete = complete && left.complete();
    }
    if (create && !templateDatabase) {
        for (const QString& root : rezori::StorageRoots(connection).writeMissingDefaults())
            out << QStringLiteral("创建: 存储路径 %1 (站点文件夹下的默认文件夹; 共享存储请用 set-storage 设置)")
                       .arg(root)
                << '\n';
        if (rezori::seedEmptyQueueTables(connection, {}))
            out << QStringLiteral("创建: 排队队列 普通、急诊、预约、憋尿, 同名优先级, 公共诊室") << '\n';
    }
    out << (complete ? QStringLiteral("数据库结构完整: ") : QStringLiteral("数据库结构不完整: ")) << link.describe()
        << '\n';
    return complete ? kComplete : kIncomplete;
}

// Turns off the echo of a terminal on standard input while a password is
// typed; does nothing when the input is a pipe.
class HiddenInput {
public:
    HiddenInput()
    {
        if (isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved_) == 0) {
            termios hidden = saved_;
            hidden.c_lflag &= ~static_cast<tcflag_t>(ECHO);
            hidden_ = tcsetattr(STDIN_FILENO, TCSAFLUSH, &hidden) == 0;
        }
    }
    ~HiddenInput()
    {
        if (hidden_)
            tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_);
    }

    HiddenInput(const HiddenInput&) = delete;
    HiddenInput& operator=(const HiddenInput&) = delete;

    bool interactive() const { return hidden_; }

private:
    termios saved_ {};
    bool hidden_ = false;
};

// The password typed twice; nothing when the two differ or are empty.
std::optional<QString> readNewPassword()
{
    const HiddenInput input;
    QTextStream in(stdin);
    QTextStream prompt(stderr);
    QStringList typed;
    for (const QString& question : {QStringLiteral("密码: "), QStringLiteral("再次输入密码: ")}) {
        if (input.interactive())
            prompt << question << Qt::flush;
        QString line = in.readLine();
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        typed << line;
        if (input.interactive())
            prompt << '\n' << Qt::flush;
    }
    if (typed[0].isEmpty() || typed[0] != typed[1])
        return std::nullopt;
    return typed[0];
}

int runAddUser(const rezori::DataLink& link, int number, const QString& name, const QString& password)
{
    QTextStream out(stdout);
    const rezori::Connection connection(link, QStringLiteral("rezori-admin"));
    const rezori::UserDirectory users(connection);
    const bool first = !users.hasUsers();
    const rezori::UserChange added
        = first ? users.createFirstAdministrator(number, name, password) : users.registerUser(number, name, password);
    if (added == rezori::UserChange::NumberTaken) {
        QTextStream(stderr) << QStringLiteral("rezori-admin: 工号 %1 已存在\n").arg(number);
        return kNumberTaken;
    }
    if (added != rezori::UserChange::Done) {
        QTextStream(stderr) << QStringLiteral("rezori-admin: 未能添加用户 %1\n").arg(name);
        return kFailed;
    }
    if (first)
        out << QStringLiteral("已添加第一位管理员 %1（工号 %2），拥有全部权限\n").arg(name).arg(number);
    else
        out << QStringLiteral("已添加用户 %1（工号 %2），尚无角色和权限，请由管理员在用户管理中分配角色\n")
                   .arg(name)
                   .arg(number);
    return kComplete;
}

struct StorageRequest {
    std::optional<rezori::StorageRoots::Root> images;
    std::optional<rezori::StorageRoots::Root> recordings;
};

int runSetStorage(const rezori::DataLink& link, const StorageRequest& request)
{
    QTextStream out(stdout);
    const rezori::Connection connection(link, QStringLiteral("rezori-admin"));
    const rezori::StorageRoots roots(connection);
    const std::pair<const char*, const std::optional<rezori::StorageRoots::Root>*> entries[]
        = {{rezori::StorageRoots::kImages, &request.images}, {rezori::StorageRoots::kRecordings, &request.recordings}};
    for (const auto& [name, root] : entries) {
        if (*root)
            roots.write(QString::fromLatin1(name), **root);
        const rezori::StorageRoots::Root stored = roots.read(QString::fromLatin1(name));
        out << QStringLiteral("%1: 服务器路径 %2  本地路径 %3\n")
                   .arg(QString::fromLatin1(name),
                       stored.serverPath.isEmpty() ? QStringLiteral("(空)") : stored.serverPath,
                       stored.localPath.isEmpty() ? QStringLiteral("(空)") : stored.localPath);
    }
    return kComplete;
}

int runInitStation(const QString& folder)
{
    try {
        const rezori::StationSetup setup = rezori::ensureStationFolder(folder, rezori::stationDataSource());
        QTextStream(stdout) << (setup.created ? QStringLiteral("新站点文件夹已创建: ") : QStringLiteral("站点文件夹: "))
                            << setup.folder << '\n';
        return kComplete;
    } catch (const rezori::Error& e) {
        QTextStream(stderr) << "rezori-admin: " << e.message() << '\n';
        return kFailed;
    }
}

int runHashPasswords(const QCommandLineParser& parser, const QCommandLineOption& link, const QString& folder)
{
    if (!parser.isSet(link))
        return badUsage(parser, QStringLiteral("--link is required"));
    try {
        const rezori::PathMap paths = rezori::PathMap::loadForStation(folder);
        const rezori::Connection connection(
            rezori::readDataLink(parser.value(link), paths), QStringLiteral("rezori-admin"));
        const int converted = rezori::UserDirectory(connection).hashAllPasswords();
        QTextStream(stdout)
            << QStringLiteral("已将 %1 位用户的密码改为加密保存；本科室此后只保存密码的散列值\n").arg(converted);
        return kComplete;
    } catch (const rezori::Error& e) {
        QTextStream(stderr) << "rezori-admin: " << e.message() << '\n';
        return kFailed;
    }
}

// The registrations of standard input, checked whole before any is added.
int runAddRegistration(const rezori::DataLink& link, const QList<rezori::RegistrationValues>& registrations)
{
    QTextStream out(stdout);
    const rezori::Connection connection(link, QStringLiteral("rezori-admin"));
    const rezori::RegistrationTable table(connection);
    const QDateTime now = QDateTime::currentDateTime();
    for (const rezori::RegistrationValues& values : registrations)
        out << table.add(values, now) << '\n' << Qt::flush;
    return kComplete;
}

// The entries of standard input, all added or none.
int runAddQueueEntries(const rezori::DataLink& link, const QList<rezori::QueueEntryLine>& entries)
{
    const rezori::Connection connection(link, QStringLiteral("rezori-admin"));
    QList<int> ids;
    try {
        ids = rezori::addQueueEntries(connection, entries);
    } catch (const rezori::Error& e) {
        if (e.code() != rezori::ErrorCode::InvalidArgument)
            throw;
        QTextStream(stderr) << "rezori-admin: " << e.message() << '\n';
        return kBadUsage;
    }
    QTextStream out(stdout);
    for (int id : ids)
        out << id << '\n';
    return kComplete;
}

}  // namespace

// Maps a station to its queue room, adding the room when it is new.
int runAddQueueRoom(const rezori::DataLink& link, const QString& room, const QString& stationRoom, const QString& queue)
{
    const rezori::Connection connection(link, QStringLiteral("rezori-admin"));
    int id = -1;
    try {
        id = rezori::addStationRoom(connection, room, stationRoom, queue);
    } catch (const rezori::Error& e) {
        if (e.code() != rezori::ErrorCode::InvalidArgument)
            throw;
        QTextStream(stderr) << "rezori-admin: " << e.message() << '\n';
        return kBadUsage;
    }
    QTextStream(stdout) << id << '\n';
    return kComplete;
}

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("rezori-admin"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Creates and checks the databases of a RezoriUS station and adds its users."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("command"),
        QStringLiteral("init-db, check-db, add-user, init-station, set-storage, hash-passwords, add-registration, "
                       "add-queue-entry or add-queue-room"));
    const QCommandLineOption link(
        QStringLiteral("link"), QStringLiteral("The data-link (.udl) file of the database."), QStringLiteral("file"));
    const QCommandLineOption templateDatabase(
        QStringLiteral("template"), QStringLiteral("Work on a template database instead of the examination database."));
    const QCommandLineOption station(QStringLiteral("station"),
        QStringLiteral("The station folder paths resolve against."), QStringLiteral("folder"));
    const QCommandLineOption number(
        QStringLiteral("number"), QStringLiteral("add-user: the user number (工号)."), QStringLiteral("number"));
    const QCommandLineOption name(
        QStringLiteral("name"), QStringLiteral("add-user: the user name."), QStringLiteral("name"));
    const QCommandLineOption images(QStringLiteral("images"),
        QStringLiteral("set-storage: the image root stations store in the rows."), QStringLiteral("path"));
    const QCommandLineOption imagesLocal(QStringLiteral("images-local"),
        QStringLiteral("set-storage: the image root as stations reach it (default: --images)."),
        QStringLiteral("path"));
    const QCommandLineOption recordings(QStringLiteral("recordings"),
        QStringLiteral("set-storage: the recording root stations store in the rows."), QStringLiteral("path"));
    const QCommandLineOption recordingsLocal(QStringLiteral("recordings-local"),
        QStringLiteral("set-storage: the recording root as stations reach it (default: --recordings)."),
        QStringLiteral("path"));
    const QCommandLineOption room(
        QStringLiteral("room"), QStringLiteral("add-queue-room: the queue room's name."), QStringLiteral("name"));
    const QCommandLineOption stationRoom(QStringLiteral("station-room"),
        QStringLiteral("add-queue-room: the station's room name (default: --room)."), QStringLiteral("name"));
    const QCommandLineOption queue(QStringLiteral("queue"),
        QStringLiteral("add-queue-room: a new room's default queue (default: 普通)."), QStringLiteral("name"));
    parser.addOptions({link, templateDatabase, station, number, name, images, imagesLocal, recordings,
        recordingsLocal, room, stationRoom, queue});
    parser.process(app);

    const QStringList arguments = parser.positionalArguments();
    if (arguments.size() != 1)
        return badUsage(parser, QStringLiteral("give one command"));
    const QString command = arguments.first();
    const bool addUser = command == QLatin1String("add-user");
    const bool setStorage = command == QLatin1String("set-storage");
    const bool addRegistration = command == QLatin1String("add-registration");
    const bool addQueueEntry = command == QLatin1String("add-queue-entry");
    const bool addQueueRoom = command == QLatin1String("add-queue-room");
    const QString folder = parser.isSet(station) ? parser.value(station) : rezori::stationFolderLocation();
    if (command == QLatin1String("init-station"))
        return runInitStation(folder);
    if (command == QLatin1String("hash-passwords"))
        return runHashPasswords(parser, link, folder);
    if (command != QLatin1String("init-db") && command != QLatin1String("check-db") && !addUser && !setStorage
        && !addRegistration && !addQueueEntry && !addQueueRoom)
        return badUsage(parser, QStringLiteral("unknown command \"%1\"").arg(command));
    if (!parser.isSet(link))
        return badUsage(parser, QStringLiteral("--link is required"));
    bool numberIsInteger = false;
    const int userNumber = parser.value(number).trimmed().toInt(&numberIsInteger);
    const QString userName = parser.value(name).trimmed();
    std::optional<QString> password;
    if (addUser) {
        if (!numberIsInteger)
            return badUsage(parser, QStringLiteral("--number must be an integer"));
        if (userName.isEmpty())
            return badUsage(parser, QStringLiteral("--name is required"));
        password = readNewPassword();
        if (!password)
            return badUsage(parser, QStringLiteral("the password was empty or the two entries differ"));
    }

    const QString roomName = parser.value(room).trimmed();
    if (addQueueRoom && roomName.isEmpty())
        return badUsage(parser, QStringLiteral("--room is required"));

    QList<rezori::RegistrationValues> registrations;
    if (addRegistration) {
        try {
            QFile input;
            input.open(stdin, QIODevice::ReadOnly);
            registrations = rezori::parseRegistrationCsv(QString::fromUtf8(input.readAll()));
        } catch (const rezori::Error& e) {
            return badUsage(parser, e.message());
        }
    }

    QList<rezori::QueueEntryLine> queueEntries;
    if (addQueueEntry) {
        try {
            QFile input;
            input.open(stdin, QIODevice::ReadOnly);
            queueEntries = rezori::parseQueueEntryCsv(QString::fromUtf8(input.readAll()));
        } catch (const rezori::Error& e) {
            return badUsage(parser, e.message());
        }
    }

    StorageRequest storage;
    if (setStorage) {
        auto root = [&parser](const QCommandLineOption& server,
                        const QCommandLineOption& local) -> std::optional<rezori::StorageRoots::Root> {
            if (!parser.isSet(server))
                return std::nullopt;
            const QString serverPath = parser.value(server).trimmed();
            const QString localPath = parser.isSet(local) ? parser.value(local).trimmed() : serverPath;
            return rezori::StorageRoots::Root {serverPath, localPath};
        };
        storage = {root(images, imagesLocal), root(recordings, recordingsLocal)};
        for (const auto* chosen : {&storage.images, &storage.recordings}) {
            if (*chosen && ((*chosen)->serverPath.isEmpty() || (*chosen)->localPath.isEmpty()))
                return badUsage(parser, QStringLiteral("a storage root must not be empty"));
        }
        if ((parser.isSet(imagesLocal) && !storage.images) || (parser.isSet(recordingsLocal) && !storage.recordings))
            return badUsage(
                parser, QStringLiteral("--images-local needs --images, --recordings-local needs --recordings"));
    }

    try {
        const rezori::PathMap paths = rezori::PathMap::loadForStation(folder);
        const rezori::DataLink dataLink = rezori::readDataLink(parser.value(link), paths);
        if (addUser)
            return runAddUser(dataLink, userNumber, userName, *password);
        if (setStorage)
            return runSetStorage(dataLink, storage);
        if (addRegistration)
            return runAddRegistration(dataLink, registrations);
        if (addQueueEntry)
            return runAddQueueEntries(dataLink, queueEntries);
        if (addQueueRoom)
            return runAddQueueRoom(dataLink, roomName,
                parser.isSet(stationRoom) ? parser.value(stationRoom).trimmed() : roomName,
                parser.isSet(queue) ? parser.value(queue).trimmed() : QStringLiteral("普通"));
        return runSchemaCommand(command == QLatin1String("init-db"), dataLink, parser.isSet(templateDatabase));
    } catch (const rezori::Error& e) {
        QTextStream(stderr) << "rezori-admin: " << e.message() << '\n';
        return kFailed;
    }
}
