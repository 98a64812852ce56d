// The archive queries a station runs most, on a generated archive of a
// million examinations: the today's list, the name search and the case
// search (its first page and its totals, for each criterion alone and for
// typical combinations), timed through the program's data layer (a Statement
// with bound values, every row read into QVariants; the case search through
// CaseArchive as the window runs it) beside the same SQL with the values
// written in, run by the engine's own client (sqlite3, psql), and beside the
// engine's bare C library (the statements prepared once, every column read
// as text), in the same run, in alternating rounds. The client is also timed
// as one process per query, start-up included. SQLite always; PostgreSQL when
// REZORI_TEST_PG_* name a server. REZORI_BENCH_EXAMINATIONS sets a smaller
// archive for a quick try; REZORI_BENCH_PLANS=1 prints each statement's plan.

#include "ArchiveGenerator.h"
#include "BareClient.h"
#include "EngineClient.h"
#include "StoredArchive.h"

#include "archive/CaseArchive.h"
#include "archive/CaseCondition.h"
#include "core/Error.h"
#include "core/database/Connection.h"
#include "core/database/Statement.h"
#include "core/process/LocalTimeZone.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cstdio>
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
// The case search window's first page.
constexpr int kCasePage = 200;

// Values of the generated archive the searches look for: numbers of
// 超声1室's latest examinations and doctors of that room.
struct ArchiveSample {
    QDate today;  // the archive's last day, which the lists show as today
    QString room;
    QString csid;
    QString patientId;
    QString inpatientNumber;
    QString bed;
    QString healthCheckNumber;
    QString birthPermit;
    QString requestingDoctor;
    QString examiningDoctor;
    QString otherReportingDoctor;  // a reporting doctor of the room other than examiningDoctor
};

struct ArchiveQuery {
    std::vector<QString> statements;  // with placeholders, run one after the other
    std::vector<std::pair<QString, QVariant>> values;
    // Runs the statements as the program does; the number of rows read.
    std::function<size_t(const Connection&)> throughProgram;

    // The statements with their values written in, for the engine's client.
    QString withLiterals(DatabaseEngine engine) const
    {
        QStringList texts;
        for (QString text : statements) {
            // Longest placeholders first, so that ":c1" leaves ":c10" alone.
            auto sorted = values;
            std::sort(sorted.begin(), sorted.end(),
                [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
            for (const auto& [placeholder, value] : sorted)
                text.replace(placeholder, literal(value, engine));
            texts << text;
        }
        return texts.join(QStringLiteral(";\n"));
    }

    static QString literal(const QVariant& value, DatabaseEngine engine)
    {
        if (value.isNull())
            return QStringLiteral("null");
        switch (value.metaType().id()) {
        case QMetaType::Bool:
            return engine == DatabaseEngine::Sqlite ? QString::number(int(value.toBool())) : value.toString();
        case QMetaType::Int:
        case QMetaType::LongLong:
            return value.toString();
        case QMetaType::QDateTime:
            return QLatin1Char('\'') + value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                + QLatin1Char('\'');
        default:
            break;
        }
        QString text = value.toString();
        text.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QLatin1Char('\'') + text + QLatin1Char('\'');
    }
};

// Prepares, binds and runs the statement and reads every value of every row
// into a QVariant, as the client reads and prints every value; keeping the
// rows is the list model's business. Returns the number of rows.
size_t readThroughProgram(const Connection& connection, const QString& sql,
    const std::vector<std::pair<QString, QVariant>>& values)
{
    Statement statement(connection, sql);
    for (const auto& [placeholder, value] : values) {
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

ArchiveQuery listQuery(const QString& sql, std::vector<std::pair<QString, QVariant>> values)
{
    ArchiveQuery query {{sql}, std::move(values), {}};
    query.throughProgram = [sql, values = query.values](const Connection& connection) {
        return readThroughProgram(connection, sql, values);
    };
    return query;
}

// The case search as the window runs it: the first page of the found rows,
// newest first, and their count and fee total.
ArchiveQuery caseSearch(const CaseSearchCriteria& criteria, const Connection& connection)
{
    const CaseCondition built = buildCaseCondition(criteria, {}, criteria.station, connection);
    if (!built.condition)
        throw Error(ErrorCode::Database, built.refusal);
    const SqlCondition condition = *built.condition;
    const CaseSort newestFirst {std::nullopt, false};
    ArchiveQuery query {{CaseArchive::pageStatement(condition, newestFirst, 0, kCasePage, connection.dialect()),
                            CaseArchive::totalsStatement(condition)},
        condition.values, {}};
    query.throughProgram = [condition, newestFirst](const Connection& on) {
        const CaseArchive archive(on);
        const size_t rows = size_t(archive.page(condition, newestFirst, 0, kCasePage).size());
        archive.totals(condition);
        return rows + 1;
    };
    return query;
}

struct QueryKind {
    const char* name;
    std::function<ArchiveQuery(const ArchiveSample&, const Connection&)> make;
    bool withStartUp = false;  // also timed as one client process per query
};

ArchiveQuery todayList(const ArchiveSample& sample, bool oneRoom)
{
    const QString sql = QStringLiteral("select ") + kListColumns
        + QStringLiteral(" from patient where baogaoriqi >= :from and baogaoriqi <= :to")
        + (oneRoom ? QStringLiteral(" and WorkRoomName = :room") : QString()) + QStringLiteral(" order by baogaoriqi desc");
    std::vector<std::pair<QString, QVariant>> values {{QStringLiteral(":from"), QDateTime(sample.today, QTime(0, 0))},
        {QStringLiteral(":to"), QDateTime(sample.today, QTime(23, 59, 59))}};
    if (oneRoom)
        values.emplace_back(QStringLiteral(":room"), sample.room);
    return listQuery(sql, std::move(values));
}

ArchiveQuery nameSearch(const Connection& connection, const QString& pattern)
{
    return listQuery(connection.dialect().selectFirst(kSearchLimit,
                         kListColumns + QStringLiteral(" from patient where name like :pattern order by baogaoriqi desc")),
        {{QStringLiteral(":pattern"), pattern}});
}

// A case search in the sample's room with one criterion (or a few) ticked.
using Tick = std::function<void(CaseSearchCriteria&, const ArchiveSample&)>;

QueryKind searchFor(const char* name, Tick tick)
{
    return {name, [tick](const ArchiveSample& sample, const Connection& connection) {
                CaseSearchCriteria criteria;
                criteria.station = sample.room;
                tick(criteria, sample);
                return caseSearch(criteria, connection);
            }};
}

Tick text(TickedValue CaseSearchCriteria::*criterion, const char* value)
{
    return [criterion, value](CaseSearchCriteria& criteria, const ArchiveSample&) {
        criteria.*criterion = {true, QString::fromUtf8(value)};
    };
}

Tick sampled(TickedValue CaseSearchCriteria::*criterion, QString ArchiveSample::*value)
{
    return [criterion, value](CaseSearchCriteria& criteria, const ArchiveSample& sample) {
        criteria.*criterion = {true, sample.*value};
    };
}

// The last 30 days.
void lastMonth(CaseSearchCriteria& criteria, const ArchiveSample& sample)
{
    criteria.datesTicked = true;
    criteria.from = QDateTime(sample.today.addDays(-29), QTime(0, 0));
    criteria.to = QDateTime(sample.today, QTime(23, 59, 59));
}

const std::vector<QueryKind>& queryKinds()
{
    using C = CaseSearchCriteria;
    static const std::vector<QueryKind> kinds = {
        {"TodayList/room", [](const ArchiveSample& s, const Connection&) { return todayList(s, true); }, true},
        {"TodayList/allRooms", [](const ArchiveSample& s, const Connection&) { return todayList(s, false); }, true},
        {"NameSearch/prefix",
            [](const ArchiveSample&, const Connection& c) { return nameSearch(c, QStringLiteral("王%")); }, true},
        {"NameSearch/fullName",
            [](const ArchiveSample&, const Connection& c) { return nameSearch(c, QStringLiteral("王芳")); }, true},
        searchFor("CaseSearch/none", [](C&, const ArchiveSample&) {}),
        searchFor("CaseSearch/patientId", sampled(&C::patientId, &ArchiveSample::patientId)),
        searchFor("CaseSearch/csid", sampled(&C::csid, &ArchiveSample::csid)),
        searchFor("CaseSearch/name3", text(&C::name, "王小明")),
        searchFor("CaseSearch/name2", text(&C::name, "王芳")),
        searchFor("CaseSearch/name1", text(&C::name, "王")),
        searchFor("CaseSearch/sex", text(&C::sex, "女")),
        searchFor("CaseSearch/age",
            [](C& c, const ArchiveSample&) {
                c.ageTicked = true;
                c.ageMin = 30;
                c.ageMax = 40;
            }),
        searchFor("CaseSearch/department", text(&C::department, "内科")),
        searchFor("CaseSearch/patientSource", text(&C::patientSource, "住院")),
        searchFor("CaseSearch/bed", sampled(&C::bed, &ArchiveSample::bed)),
        searchFor("CaseSearch/inpatientNumber", sampled(&C::inpatientNumber, &ArchiveSample::inpatientNumber)),
        searchFor("CaseSearch/birthPermit", sampled(&C::birthPermit, &ArchiveSample::birthPermit)),
        searchFor("CaseSearch/healthCheckNumber", sampled(&C::healthCheckNumber, &ArchiveSample::healthCheckNumber)),
        searchFor("CaseSearch/address", text(&C::address, "西湖区文三路")),
        searchFor("CaseSearch/requestingDoctor", sampled(&C::requestingDoctor, &ArchiveSample::requestingDoctor)),
        searchFor("CaseSearch/examiningDoctor", sampled(&C::examiningDoctor, &ArchiveSample::examiningDoctor)),
        searchFor("CaseSearch/part", text(&C::part, "甲状腺")),
        searchFor("CaseSearch/clinicalDiagnosis", text(&C::clinicalDiagnosis, "腹痛待查")),
        searchFor("CaseSearch/conclusion", text(&C::conclusion, "脂肪肝")),
        searchFor("CaseSearch/conclusion2words", text(&C::conclusion, "肝囊肿 胆囊结石")),
        searchFor("CaseSearch/unscannedRequestForm",
            [](C& c, const ArchiveSample&) {
                c.requestFormTicked = true;
                c.requestForm = ScanFilter::Unscanned;
            }),
        searchFor("CaseSearch/dates", lastMonth),
        searchFor("CaseSearch/positive",
            [](C& c, const ArchiveSample&) {
                c.positiveTicked = true;
                c.positive = QStringLiteral("阳性");
            }),
        searchFor("CaseSearch/name2+dates+station",
            [](C& c, const ArchiveSample& s) {
                c.name = {true, QStringLiteral("王芳")};
                lastMonth(c, s);
            }),
        searchFor("CaseSearch/name3+dates+station",
            [](C& c, const ArchiveSample& s) {
                c.name = {true, QStringLiteral("王小明")};
                lastMonth(c, s);
            }),
        searchFor("CaseSearch/twoDoctorsOr",
            [](C& c, const ArchiveSample& s) {
                c.relation = CaseRelation::Or;
                c.examiningDoctor = {true, s.examiningDoctor};
                c.reportingDoctor = {true, s.otherReportingDoctor};
            }),
    };
    return kinds;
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
    std::unique_ptr<BareClient> bare;
    ArchiveSample sample;
    std::map<const QueryKind*, Calibration> calibrations;

    ArchiveQuery query(const QueryKind& kind) const { return kind.make(sample, *connection); }
};

// The engines' archives, closed before the application object goes.
class Archives {
public:
    EngineArchive& of(DatabaseEngine engine);

private:
    std::map<DatabaseEngine, EngineArchive> archives_;
};

QString firstValue(const Connection& connection, const QString& sql, const ArchiveSample& sample,
    const QString& other = {})
{
    Statement query(connection, connection.dialect().selectFirst(1, sql));
    query.bind(QStringLiteral(":room"), sample.room);
    if (sql.contains(QStringLiteral(":other")))
        query.bind(QStringLiteral(":other"), other);
    query.exec();
    if (!query.next())
        throw Error(ErrorCode::Database, QStringLiteral("the archive has no sample for ") + sql);
    return query.value(0).toString();
}

ArchiveSample sampleOf(const Connection& connection)
{
    ArchiveSample sample;
    Statement last(connection, QStringLiteral("select max(baogaoriqi) from patient"));
    last.exec().next();
    sample.today = readDateTime(last.value(0)).date();
    sample.room = roomName(1);
    const auto latest = [&](const char* column, const char* where) {
        return firstValue(connection,
            QString::fromLatin1(column) + QStringLiteral(" from patient where WorkRoomName = :room and ")
                + QString::fromLatin1(where) + QStringLiteral(" order by id desc"),
            sample);
    };
    sample.csid = latest("csid", "1 = 1");
    sample.patientId = latest("Ris_PatientId", "Ris_PatientId is not null");
    sample.inpatientNumber = latest("zhuyuannum", "zhuyuannum is not null");
    sample.bed = latest("bednum", "bednum is not null");
    sample.healthCheckNumber = latest("tiJianNum", "tiJianNum is not null");
    sample.birthPermit = latest("ZhunShengZhengNo", "ZhunShengZhengNo is not null");
    sample.requestingDoctor = latest("shenqingdoc", "1 = 1");
    sample.examiningDoctor = latest("jianchadoc", "1 = 1");
    sample.otherReportingDoctor = firstValue(connection,
        QStringLiteral("baogaodoc from patient where WorkRoomName = :room and baogaodoc <> :other order by id desc"),
        sample, sample.examiningDoctor);
    return sample;
}

EngineArchive& Archives::of(DatabaseEngine engine)
{
    EngineArchive& archive = archives_[engine];
    if (!archive.connection) {
        const DataLink link
            = engine == DatabaseEngine::Sqlite ? sqliteArchive(benchShape()) : *postgresArchive(benchShape());
        archive.connection = std::make_unique<Connection>(link, QStringLiteral("mainconnect"));
        archive.client = std::make_unique<EngineClient>(link);
        archive.bare = std::make_unique<BareClient>(link);
        archive.sample = sampleOf(*archive.connection);
    }
    return archive;
}

// Each statement's plan as the engine shows it (SQLite's query plan,
// PostgreSQL's plan with the rows and times of one run), on stderr.
void printPlans(const EngineArchive& archive, const QueryKind& kind, const ArchiveQuery& query)
{
    const DatabaseEngine engine = archive.connection->engine();
    for (const QString& statement : query.statements) {
        ArchiveQuery one {{statement}, query.values, {}};
        QSqlQuery plan(archive.connection->database());
        const QString explain = engine == DatabaseEngine::Sqlite ? QStringLiteral("explain query plan ")
                                                                 : QStringLiteral("explain (analyze, costs off) ");
        if (!plan.exec(explain + one.withLiterals(engine)))
            throw Error(ErrorCode::Database, plan.lastError().text());
        std::fprintf(stderr, "\n-- %s\n%s\n", kind.name, qPrintable(one.withLiterals(engine)));
        while (plan.next()) {
            const QString line = engine == DatabaseEngine::Sqlite
                ? QStringLiteral("  ").repeated(plan.value(1).toInt() > 0 ? 2 : 1) + plan.value(3).toString()
                : plan.value(0).toString();
            std::fprintf(stderr, "%s\n", qPrintable(line));
        }
    }
}

// How often a round runs the statement, so that the client's queries
// outweigh the noise of starting it (about 0.2 s of queries), and how many
// rows the statement returns. Checks on the way that the client and the bare
// library return the rows the program does.
const Calibration& calibrate(EngineArchive& archive, const QueryKind& kind)
{
    auto known = archive.calibrations.find(&kind);
    if (known != archive.calibrations.end())
        return known->second;
    const ArchiveQuery query = archive.query(kind);
    const QString text = query.withLiterals(archive.connection->engine());
    if (!qEnvironmentVariable("REZORI_BENCH_PLANS").isEmpty())
        printPlans(archive, kind, query);
    const size_t rows = query.throughProgram(*archive.connection);
    if (size_t(archive.client->countRows(text)) != rows)
        throw Error(ErrorCode::Database, QStringLiteral("the client's rows differ from the program's: ") + text);
    archive.bare->prepare(query.statements, query.values);
    if (archive.bare->run() != rows)
        throw Error(ErrorCode::Database, QStringLiteral("the bare library's rows differ from the program's: ") + text);
    const double once = archive.client->run(archive.client->writeScript(text, 1));
    const double threeTimes = archive.client->run(archive.client->writeScript(text, 3));
    const double perQuery = std::max((threeTimes - once) / 2, 1e-5);
    return archive.calibrations[&kind] = {std::clamp(int(0.2 / perQuery), 1, 2000), rows};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Each round times the query through the program, then through the client,
// then through the bare library, so that all see the same load on the
// machine. The time is the program's per query; the counters give the
// client's and the bare library's per query and the medians of the rounds'
// ratios to the program's. The client's time per query is the difference
// between a process running the statement once and one running it once more
// than the round's count, divided by that count.
void programAgainstClient(benchmark::State& state, Archives& archives, DatabaseEngine engine, const QueryKind& kind)
{
    try {
        EngineArchive& engineArchive = archives.of(engine);
        const Calibration& calibration = calibrate(engineArchive, kind);
        const ArchiveQuery query = engineArchive.query(kind);
        EngineClient& client = *engineArchive.client;
        BareClient& bare = *engineArchive.bare;
        bare.prepare(query.statements, query.values);
        const QString literal = query.withLiterals(engine);
        const QString once = client.writeScript(literal, 1);
        const QString repeated = client.writeScript(literal, calibration.repeats + 1);
        double clientSeconds = 0;
        double bareSeconds = 0;
        std::vector<double> ratios;
        std::vector<double> bareRatios;
        for (auto _ : state) {
            QElapsedTimer timer;
            timer.start();
            for (int i = 0; i < calibration.repeats; ++i)
                query.throughProgram(*engineArchive.connection);
            const double program = double(timer.nsecsElapsed()) * 1e-9 / calibration.repeats;
            const double baseline = client.run(once);
            const double perQuery = std::max(0.0, client.run(repeated) - baseline) / calibration.repeats;
            timer.restart();
            for (int i = 0; i < calibration.repeats; ++i)
                bare.run();
            const double barePerQuery = double(timer.nsecsElapsed()) * 1e-9 / calibration.repeats;
            state.SetIterationTime(program);
            clientSeconds += perQuery;
            bareSeconds += barePerQuery;
            ratios.push_back(program / std::max(perQuery, 1e-9));
            bareRatios.push_back(program / std::max(barePerQuery, 1e-9));
        }
        state.counters["client_ms"] = clientSeconds * 1e3 / double(state.iterations());
        state.counters["ratio"] = median(ratios);
        state.counters["bare_ms"] = bareSeconds * 1e3 / double(state.iterations());
        state.counters["ratio_bare"] = median(bareRatios);
        state.counters["rows"] = double(calibration.rows);
    } catch (const Error& error) {
        state.SkipWithError(error.what());
    }
}

// The client as a program would run it for one query: a new process each
// time, its start-up (and on PostgreSQL its login) included.
void clientWithStartUp(benchmark::State& state, Archives& archives, DatabaseEngine engine, const QueryKind& kind)
{
    try {
        EngineArchive& engineArchive = archives.of(engine);
        const size_t rows = calibrate(engineArchive, kind).rows;
        const QString once
            = engineArchive.client->writeScript(engineArchive.query(kind).withLiterals(engine), 1);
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
    // REZORI_BENCH_ROUNDS sets fewer rounds, for the slow searches on a
    // loaded machine.
    const int asked = qEnvironmentVariableIntValue("REZORI_BENCH_ROUNDS");
    const int rounds = asked > 0 ? asked : 7;
    for (const QueryKind& kind : queryKinds()) {
        const std::string base = std::string(kind.name) + '/' + engineName + '/';
        // A round takes about half a second and more: a few suffice.
        benchmark::RegisterBenchmark((base + "program-vs-" + clientName).c_str(), programAgainstClient,
            std::ref(archives), engine, std::cref(kind))
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(rounds);
        if (kind.withStartUp)
            benchmark::RegisterBenchmark((base + clientName + "-with-startup").c_str(), clientWithStartUp,
                std::ref(archives), engine, std::cref(kind))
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
