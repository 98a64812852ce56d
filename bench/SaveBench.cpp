// Saving the open examination, from the save command to the written row: the
// checks, the one read and the one write of its `patient` row, on SQLite and
// on PostgreSQL (when REZORI_TEST_PG_* name a server), beside a bare prepared
// UPDATE of the same row by id through QSqlQuery as the yardstick; once as a
// station saves by default and once with every check on. The
// statements a save runs on the row are counted through SQLite's own trace
// and reported as counters.

#include "PatientStatementCount.h"
#include "RecordFixture.h"

#include "core/config/ConfigKey.h"
#include "core/database/TestDatabases.h"
#include "core/process/LocalTimeZone.h"
#include "record/RecordKeys.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

using namespace rezori;

// One station with an open examination whose fields a doctor filled in.
struct OpenStation {
    explicit OpenStation(DatabaseEngine engine)
        : database(engine), station(database, QStringLiteral("超声一室"), QStringLiteral("张医生"))
    {
        station.record().createExamination(ExaminationRecord::NewExamination::CaptureAndWrite);
        PatientFields& fields = station.view().shown;
        fields.name = QStringLiteral("王五");
        fields.sex = QStringLiteral("男");
        fields.age = QStringLiteral("45");
        fields.patientNumber = QStringLiteral("M123");
        fields.department = QStringLiteral("内科");
        fields.requestingDoctor = QStringLiteral("李医生");
        station.view().report.reportTexts.findings = QStringLiteral("肝脏大小正常，包膜光整，实质回声均匀。");
        station.view().report.reportTexts.conclusion = QStringLiteral("肝脏未见明显异常。");
    }

    test::ScratchDatabase database;
    test::Station station;
};

// With `everyCheck` the station also reminds of unscanned request forms and
// locks printed reports (the edit time limit is checked).
void saveExamination(benchmark::State& state, DatabaseEngine engine, bool everyCheck)
{
    OpenStation open(engine);
    ExaminationRecord& record = open.station.record();
    if (everyCheck) {
        writeBool(open.station.params(), keys::HintScanRequestForm, true);
        open.station.login().B_DisablReportAfterPrint = true;
        open.station.login().exceptionGranted = false;
    }
    int saves = 0;
    for (auto _ : state) {
        open.station.view().shown.age = QString::number(20 + saves++ % 50);
        if (!record.save().saved())
            state.SkipWithError("the save did not happen");
    }
    test::PatientStatementCount count(open.station.connection());
    record.save();
    if (count.active()) {
        state.counters["reads"] = count.reads;
        state.counters["writes"] = count.writes;
    }
}

void bareUpdate(benchmark::State& state, DatabaseEngine engine)
{
    OpenStation open(engine);
    QSqlQuery update(open.station.connection().database());
    update.prepare(QStringLiteral("update patient set age = :age, jinchasuojian = :findings where id = :id"));
    int saves = 0;
    for (auto _ : state) {
        update.bindValue(QStringLiteral(":age"), QString::number(20 + saves++ % 50));
        update.bindValue(QStringLiteral(":findings"), QStringLiteral("肝脏大小正常，包膜光整，实质回声均匀。"));
        update.bindValue(QStringLiteral(":id"), open.station.record().examination().id);
        if (!update.exec())
            state.SkipWithError("the update failed");
    }
}

void registerEngine(DatabaseEngine engine, const std::string& name)
{
    benchmark::RegisterBenchmark(("SaveExamination/" + name).c_str(), saveExamination, engine, false)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("SaveExaminationEveryCheck/" + name).c_str(), saveExamination, engine, true)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BareUpdateById/" + name).c_str(), bareUpdate, engine)->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv)
{
    pinLocalTimeZone();
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    registerEngine(DatabaseEngine::Sqlite, "sqlite");
    if (!qEnvironmentVariable("REZORI_TEST_PG_HOST").isEmpty())
        registerEngine(DatabaseEngine::PostgreSql, "postgresql");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
