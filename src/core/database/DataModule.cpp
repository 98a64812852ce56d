/*
 * Builds the station's data module at start. The constructor reads the main data link named in the
 * system parameters and opens the main connection. It then checks the main and work-list schemas,
 * completing them on SQLite, and opens the template connection when model.udl exists. Last, it
 * loads the storage roots and reads the site parameters. The order matters: namedParameters_ is
 * built from *mainconnect_, and the later steps query tables the schema step may create.
 * CheckConnection shares connectionGood_ with the constructor and reopens both connections when
 * the probe fails.
 */
#include "core/database/DataModule.h"

#include "core/Error.h"
#include "core/config/CoreKeys.h"
#include "core/database/Statement.h"
#include "core/database/StorageRoots.h"
#include "core/database/schema/SeedRows.h"
#include "core/log/DailyLog.h"
#include "core/station/PathMap.h"

#include <QFileInfo>

namespace rezori {

namespace {

const QString kModelLink = QStringLiteral("model.udl");
const QString kTemplateSeed = QStringLiteral("seed/model.json");

// A blank MainDBLinkFile passes an empty name, so readDataLink throws FileMissing. Any other name
// is turned into a local path through the path map first.
DataLink readMainLink(TSystemParams& params, const PathMap& paths)
{
    const QString file = readString(params, keys::MainDBLinkFile);
    return readDataLink(file.trimmed().isEmpty() ? QString() : paths.toLocal(file), paths);
}

// The station's own SQLite databases get their missing tables at once; a
// server's are only checked, and rezori-admin brings them up to date.
schema::SchemaReport prepareSchema(const Connection& connection, schema::Database database)
{
    const schema::Schema& schema = schema::programSchema();
    schema::SchemaReport report = schema::checkSchema(connection, schema, database);
    // Server engines and complete schemas return the first check's report. After createMissing the
    // check runs again, so the report lists only what is still lacking.
    if (connection.engine() != DatabaseEngine::Sqlite || report.complete())
        return report;
    schema::createMissing(connection, schema, database, report);
    return schema::checkSchema(connection, schema, database);
}

// The station's own template database starts with the organs, combinations,
// lists and templates of the seed file, table by table as each is created.
// A broken seed file leaves the tables empty and is logged.
void seedTemplateTables(const Connection& connection, const QStringList& newTables, const QString& seedFile)
{
    // Only the embedded SQLite template is seeded; a server's template tables are left as they
    // are.
    if (connection.engine() != DatabaseEngine::Sqlite)
        return;
    try {
        schema::seedNewTables(connection, schema::programSchema(), schema::Database::Template, newTables, seedFile);
    } catch (const Error& e) {
        WriteLog(QStringLiteral("模板数据库"), e.message());
    }
}

// Accepts only text that parses whole and has no surrounding blanks: "12" gives 12, while " 12"
// (trimmed text differs) and "12a" (toInt fails) give nullopt.
std::optional<int> strictInteger(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok && text.trimmed() == text ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

Tdm::Tdm(TSystemParams& params, const PathMap& paths, const QString& programDirectory)
    : paths_(paths),
      programDirectory_(programDirectory),
      mainLink_(readMainLink(params, paths)),
      mainconnect_(std::make_unique<Connection>(mainLink_, QStringLiteral("mainconnect"))),
      namedParameters_(*mainconnect_)
{
    WriteLog(QStringLiteral("数据连接"), mainLink_.describe());
    // This must be computed before prepareSchema runs, because afterwards missingTables is empty.
    // A SQLite main database that lacks any table counts as new here.
    const bool newEmbedded = mainLink_.engine == DatabaseEngine::Sqlite
        && !schema::checkSchema(*mainconnect_, schema::programSchema(), schema::Database::Main).missingTables.isEmpty();
    schemaReport_ = prepareSchema(*mainconnect_, schema::Database::Main);
    // The work-list report is not kept; only the main database's report reaches schemaReport_.
    prepareSchema(*mainconnect_, schema::Database::WorkList);
    // A new embedded database gets the storage roots of the station folder,
    // so that a new station can create examinations at once.
    if (newEmbedded)
        StorageRoots(*mainconnect_).writeMissingDefaults();
    // createdDatabase_ follows the same test that decided whether the default storage roots were
    // written.
    createdDatabase_ = newEmbedded;
    for (const QString& line : schemaReport_.describe())
        WriteLog(QStringLiteral("数据库结构"), line);
    // Reached only when every step above returned; a throw there makes the constructor fail, and
    // the caller ends the program.
    connectionGood_ = true;

    // The name is joined without a separator, so programDirectory_ must end with one;
    // "/opt/station/" gives "/opt/station/model.udl".
    const QString modelLink = programDirectory_ + kModelLink;
    // Without model.udl, modconnect_ stays null and templateProblem_ stays empty. Only an existing
    // file that fails to open sets the message.
    if (QFileInfo::exists(modelLink)) {
        try {
            modconnect_ = openTemplate(QStringLiteral("modconnect"));
        } catch (const Error& e) {
            templateProblem_ = QStringLiteral("模板路径不正确!请检查") + modelLink + QStringLiteral("是否存在!");
            WriteLog(QStringLiteral("模板数据库"), e.message());
        }
    }

    // Read after writeMissingDefaults, so a new embedded database already reports its default
    // roots here.
    savePath_ = LoadServerPaths();
    readSiteParameters();
}

Tdm::~Tdm() = default;

std::unique_ptr<Connection> Tdm::openTemplate(const QString& name)
{
    // The missing tables are taken before prepareSchema creates them. Seeding therefore fills only
    // tables this call made, and existing tables keep their rows.
    const DataLink link = readDataLink(programDirectory_ + kModelLink, paths_);
    auto connection = std::make_unique<Connection>(link, name);
    const QStringList newTables
        = schema::checkSchema(*connection, schema::programSchema(), schema::Database::Template).missingTables;
    prepareSchema(*connection, schema::Database::Template);
    seedTemplateTables(*connection, newTables, programDirectory_ + kTemplateSeed);
    return connection;
}

TSavePath Tdm::LoadServerPaths()
{
    // Only the four roots are filled; the sub-paths and folders of TSavePath stay empty.
    const TSavePath paths = StorageRoots(*mainconnect_).readPaths();
    const QString title = QStringLiteral("获取图像路径");
    WriteLog(title, QStringLiteral("本地路径:") + paths.localImageRoot);
    WriteLog(title, QStringLiteral("服务器路径:") + paths.serverImageRoot);
    WriteLog(title, QStringLiteral("录像服务器路径:") + paths.serverRecordingRoot);
    // The warning is logged only when both image roots are empty; one set root is enough to stay
    // quiet.
    if (paths.localImageRoot.isEmpty() && paths.serverImageRoot.isEmpty())
        WriteLog(title, QStringLiteral("数据库中没有图像存储路径，请管理员用 rezori-admin set-storage 设置"));
    return paths;
}

void Tdm::readSiteParameters()
{
    SiteParameters& site = siteParameters_;
    const NamedParameters& named = namedParameters_;
    // A parameter that should hold a number but does not keeps its default:
    // a mistyped site value must not stop every station from starting.
    auto integer = [&named](const QString& name, int fallback) {
        const QString text = named.ReadNamedParam(name);
        // An empty value (a missing row reads as empty) falls back silently; only non-numeric text
        // is logged.
        if (text.isEmpty())
            return fallback;
        const std::optional<int> value = strictInteger(text);
        if (!value)
            WriteLog(QStringLiteral("站点参数"),
                QStringLiteral("%1 的值 \"%2\" 不是整数，使用 %3").arg(name, text).arg(fallback));
        return value.value_or(fallback);
    };
    site.departmentCode = named.ReadNamedParam(QStringLiteral("科室代码"));
    site.requestFormFolder = named.ReadNamedParam(QStringLiteral("申请单路径"));
    site.todayListNameColumn = integer(QStringLiteral("当日列表姓名列所在序号"), 1);
    // Only the exact text 是 turns the warning on; any other value, empty included, leaves it off.
    site.warnPrintWithoutParts
        = named.ReadNamedParam(QStringLiteral("打印时部位为空时警告提示")) == QStringLiteral("是");
    // The struct's current value is the fallback, so the default of 150 lives in SiteParameters.
    // For example, "abc" is logged and 150 is kept.
    site.partsColumnWidth = integer(QStringLiteral("检查部位宽度"), site.partsColumnWidth);
    site.workListPartsColumnWidth = integer(QStringLiteral("工作列表检查部位宽度"), site.workListPartsColumnWidth);
    site.externalProgramOne = named.ReadNamedParamCaption(QStringLiteral("外部程序一"));
    site.externalProgramTwo = named.ReadNamedParamCaption(QStringLiteral("外部程序二"));
}

bool Tdm::CheckConnection()
{
    try {
        // A successful probe returns at once without reopening anything.
        Statement::run(*mainconnect_, QStringLiteral("select count(id) as ct from csdoctor"));
        connectionGood_ = true;
        return true;
    } catch (const Error& e) {
        WriteLog(QStringLiteral("数据连接"), e.message());
        connectionGood_ = false;
    }
    // The main connection reopens first, then the template. If either throws, connectionGood_
    // stays false from the probe failure. A reopen is not probed again.
    try {
        mainconnect_->reopen();
        if (modconnect_)
            modconnect_->reopen();
        connectionGood_ = true;
    } catch (const Error& e) {
        WriteLog(QStringLiteral("数据连接"), e.message());
    }
    return connectionGood_;
}

}  // namespace rezori
