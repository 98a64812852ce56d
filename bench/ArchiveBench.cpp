// The archive queries a station runs most, on a generated archive of a
// million examinations: the today's list and the name search, timed through
// the program's data layer (a Statement with bound values, every row read
// into QVariants) beside the same SQL with the values written in, run by the
// engine's own client (sqlite3, psql) in the same run, in alternating rounds.
// The client is also timed as one process per query, start-up included.
// SQLite always; PostgreSQL when REZORI_TEST_PG_* name a server.
// REZORI_BENCH_EXAMINATIONS sets a smaller archive for a quick try.

#include "ArchiveGenerator.h"
#include "EngineClient.h"
#include "StoredArchive.h"

#include "core/Error.h"
#include "core/database/Connection.h"
#include "core/database/Statement.h"
#include "core/process/LocalTimeZone.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

using namespace rezori;
using namespace rezori::bench;

// The columns the examination lists show.
const QString kListColumns = QStringLiteral(
    "id, csid, name, sex, age, baogaoriqi, jianchadoc, baogaodoc, ReportState, PrintedCount, WorkRoomName");
constexpr int kSearchLimit = 500;

enum class QueryKind { TodayListOfRoom, TodayListOfAllRooms, NameSearchByPrefix, NameSearchByFullName };

constexpr QueryKind kQueryKinds[] = {QueryKind::TodayListOfRoom, QueryKind::TodayListOfAllRooms,
    QueryKind::NameSearchByPrefix, QueryKind::NameSearchByFullName};

const char* queryName(QueryKind kind)
{
    switch (kind) {
    case QueryKind::TodayListOfRoom:
        return "TodayList/room";
    case QueryKind::TodayListOfAllRooms:
        return "TodayList/allRooms";
    case QueryKind::NameSearchByPrefix:
        return "NameSearch/prefix";
    case QueryKind::NameSearchByFullName:
        break;
    }
    return "NameSearch/fullName";
}

struct ArchiveQuery {
    QString sql;  // with placeholders
    std::vector<std::pair<QString, QVariant>> values;

    // The statement with its values written in, for the engine's client.
    QString withLiterals() const
    {
        QString text = sql;
        for (const auto& [placeholder, value] : values) {
            QString literal = value.metaType().id() == QMetaType::QDateTime
                ? value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                : value.toString();
            literal.replace(QLatin1Char('\''), QStringLiteral("''"));
            text.replace(placeholder, QLatin1Char('\'') + literal + QLatin1Char('\''));
        }
        return text;
    }
};

ArchiveQuery makeQuery(QueryKind kind, const Dialect& dialect, QDate today)
{
    const QString todayRange = QStringLiteral(" from patient where baogaoriqi >= :from and baogaoriqi <= :to");
    const QDateTime from(today, QTime(0, 0));
    const QDateTime to(today, QTime(23, 59, 59));
    const QString byDate = QStringLiteral(" order by baogaoriqi desc");
    switch (kind) {
    case QueryKind::TodayListOfRoom:
        return {QStringLiteral("select ") + kListColumns + todayRange + QStringLiteral(" and WorkRoomName = :room")
                + byDate,
            {{QStringLiteral(":from"), from}, {QStringLiteral(":to"), to}, {QStringLiteral(":room"), roomName(1)}}};
    case QueryKind::TodayListOfAllRooms:
        return {QStringLiteral("select ") + kListColumns + todayRange + byDate,
            {{QStringLiteral(":from"), from}, {QStringLiteral(":to"), to}}};
    case QueryKind::NameSearchByPrefix:
    case QueryKind::NameSearchByFullName:
        break;
    }
    const QString pattern = kind == QueryKind::NameSearchByPrefix ? QStringLiteral("王%") : QStringLiteral("王芳");
    return {dialect.selectFirst(
                kSearchLimit, kListColumns + QStringLiteral(" from patient where name like :pattern") + byDate),
        {{QStringLiteral(":pattern"), pattern}}};
}

// Prepares, binds and runs the statement and reads every value of every row
// into a QVariant, as the client reads and prints every value; keeping the
// rows is the list model's business. Returns the number of rows.
size_t readThroughProgram(const Connection& connection, const ArchiveQuery& query)
{
    Statement statement(connection, query.sql);
    for (const auto& [placeholder, value] : query.values) {
        if (value.metaType().id() == QMetaType::QDateTime)
            statement.bindDateTime(placeholder, value.toDateTime());
        else
            statement.bind(placeholder, value);
    }
    statement.exec();
    QVariantList row(kListColumns.count(QLatin1Char(',')) + 1);
    size_t rows = 0;
    while (statement.next()) {
        for (qsizetype column = 0; column < row.size(); ++column)
            row[column] = statement.value(int(column));
        ++rows;
    }
    return rows;
}

ArchiveShape benchShape()
{
    ArchiveShape shape;
    const qint64 examinations = qEnvironmentVariable("REZORI_BENCH_EXAMINATIONS").toLongLong();
    if (examinations > 0)
        shape.examinations = examinations;
    return shape;
}

struct Calibration {
    int repeats = 0;
    size_t rows = 0;
};

// One engine's archive, opened on first use and kept for the run.
struct EngineArchive {
    std::unique_ptr<Connection> connection;
    std::unique_ptr<EngineClient> client;
    QDate today;  // the archive's last day, which the lists show as today
    std::map<QueryKind, Calibration> calibrations;

    ArchiveQuery query(QueryKind kind) const { return makeQuery(kind, connection->dialect(), today); }
};

// The engines' archives, closed before the application object goes.
class Archives {
public:
    EngineArchive& of(DatabaseEngine engine);

private:
    std::map<DatabaseEngine, EngineArchive> archives_;
};

EngineArchive& Archives::of(DatabaseEngine engine)
{
    EngineArchive& archive = archives_[engine];
    if (!archive.connection) {
        const DataLink link
            = engine == DatabaseEngine::Sqlite ? sqliteArchive(benchShape()) : *postgresArchive(benchShape());
        archive.connection = std::make_unique<Connection>(link, QStringLiteral("mainconnect"));
        archive.client = std::make_unique<EngineClient>(link);
        Statement last(*archive.connection, QStringLiteral("select max(baogaoriqi) from patient"));
        last.exec().next();
        archive.today = readDateTime(last.value(0)).date();
    }
    return archive;
}

// How often a round runs the statement, so that the client's queries
// outweigh the noise of starting it (about 0.2 s of queries), and how many
// rows the statement returns. Checks on the way that the client returns the
// rows the program does.
const Calibration& calibrate(EngineArchive& archive, QueryKind kind)
{
    auto known = archive.calibrations.find(kind);
    if (known != archive.calibrations.end())
        return known->second;
    const ArchiveQuery query = archive.query(kind);
    const QString text = query.withLiterals();
    const size_t rows = readThroughProgram(*archive.connection, query);
    if (size_t(archive.client->countRows(text)) != rows)
        throw Error(ErrorCode::Database, QStringLiteral("the client's rows differ from the program's: ") + text);
    const double once = archive.client->run(archive.client->writeScript(text, 1));
    const double threeTimes = archive.client->run(archive.client->writeScript(text, 3));
    const double perQuery = std::max((threeTimes - once) / 2, 1e-5);
    return archive.calibrations[kind] = {std::clamp(int(0.2 / perQuery), 1, 2000), rows};
}

// Each round times the query through the program and then through the
// client, so that both see the same load on the machine. The time is the
// program's per query; the counters give the client's per query and the
// median of the rounds' ratios of the two. The client's time per query is the
// difference between a process running the statement once and one running
// it once more than the round's count, divided by that count.
void programAgainstClient(benchmark::State& state, Archives& archives, DatabaseEngine engine, QueryKind kind)
{
    try {
        EngineArchive& engineArchive = archives.of(engine);
        const Calibration& calibration = calibrate(engineArchive, kind);
        const ArchiveQuery query = engineArchive.query(kind);
        EngineClient& client = *engineArchive.client;
        const QString once = client.writeScript(query.withLiterals(), 1);
        const QString repeated = client.writeScript(query.withLiterals(), calibration.repeats + 1);
        double clientSeconds = 0;
        std::vector<double> ratios;
        for (auto _ : state) {
            QElapsedTimer timer;
            timer.start();
            for (int i = 0; i < calibration.repeats; ++i)
                readThroughProgram(*engineArchive.connection, query);
            const double program = double(timer.nsecsElapsed()) * 1e-9 / calibration.repeats;
            const double baseline = client.run(once);
            const double perQuery = std::max(0.0, client.run(repeated) - baseline) / calibration.repeats;
            state.SetIterationTime(program);
            clientSeconds += perQuery;
            ratios.push_back(program / std::max(perQuery, 1e-9));
        }
        std::sort(ratios.begin(), ratios.end());
        state.counters["client_ms"] = clientSeconds * 1e3 / double(state.iterations());
        state.counters["ratio"] = ratios[ratios.size() / 2];
        state.counters["rows"] = double(calibration.rows);
    } catch (const Error& error) {
        state.SkipWithError(error.what());
    }
}

// The client as a program would run it for one query: a new process each
// time, its start-up (and on PostgreSQL its login) included.
void clientWithStartUp(benchmark::State& state, Archives& archives, DatabaseEngine engine, QueryKind kind)
{
    try {
        EngineArchive& engineArchive = archives.of(engine);
        const size_t rows = calibrate(engineArchive, kind).rows;
        const QString once = engineArchive.client->writeScript(engineArchive.query(kind).withLiterals(), 1);
        for (auto _ : state)
            state.SetIterationTime(engineArchive.client->run(once));
        state.counters["rows"] = double(rows);
    } catch (const Error& error) {
        state.SkipWithError(error.what());
    }
}

void registerEngine(
    Archives& archives, DatabaseEngine engine, const std::string& engineName, const std::string& clientName)
{
    for (QueryKind kind : kQueryKinds) {
        const std::string base = std::string(queryName(kind)) + '/' + engineName + '/';
        // A round takes about half a second and more: a few suffice.
        benchmark::RegisterBenchmark(
            (base + "program-vs-" + clientName).c_str(), programAgainstClient, std::ref(archives), engine, kind)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(7);
        benchmark::RegisterBenchmark(
            (base + clientName + "-with-startup").c_str(), clientWithStartUp, std::ref(archives), engine, kind)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // As the workstation runs.
    pinLocalTimeZone();
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Archives archives;
    registerEngine(archives, DatabaseEngine::Sqlite, "sqlite", "sqlite3");
    if (!qEnvironmentVariable("REZORI_TEST_PG_HOST").isEmpty())
        registerEngine(archives, DatabaseEngine::PostgreSql, "postgresql", "psql");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
