/*
 * Tests preparing a report for print from the stored patient row, and the gates around printing,
 * once per database engine. SetUp opens a new examination, saves it under the name 王五, and turns
 * on the login's print-to-paper flag. Each test builds a PrintPreparation from the station's
 * parameters and folder and calls prepare on the record. It then prints the prepared job through
 * print, which gathers the connection, procedures, fake printer, fake hospital, recorded
 * questions, parameters and login. column reads patient columns back so tests can check what
 * printing wrote.
 */
#include "workflow/print/PrintPreparation.h"

#include "core/config/SystemParams.h"
#include "core/database/Statement.h"
#include "output/PrintTestDoubles.h"
#include "output/print/PrintKeys.h"
#include "record/RecordFixture.h"

#include <gtest/gtest.h>

namespace rezori {
namespace {

class PrintPreparationTest : public ::testing::TestWithParam<DatabaseEngine> {
protected:
    void SetUp() override
    {
        database = std::make_unique<test::ScratchDatabase>(GetParam());
        station = std::make_unique<test::Station>(*database, QStringLiteral("B超1"), QStringLiteral("张医生"));
        ASSERT_TRUE(station->record().createExamination(ExaminationRecord::NewExamination::CaptureAndWrite));
        station->view().shown.name = QStringLiteral("王五");
        // The record is marked changed so that save writes the shown name; a failed save streams
        // what the view was told.
        station->record().markChanged();
        ASSERT_TRUE(station->record().save().saved()) << station->view().told.join(u'|').toStdString();
        station->login().B_PrinttoPaper = true;
    }

    int id() { return station->record().examination().id; }

    QVariant column(const char* name)
    {
        // The column name is spliced into the SQL and only the id is bound; an absent row gives an
        // empty QVariant.
        Statement query(station->connection(), QStringLiteral("select %1 from patient where id = :id").arg(QLatin1String(name)));
        query.bind(QStringLiteral(":id"), id()).exec();
        return query.next() ? query.value(0) : QVariant();
    }

    // The station folder is passed with a trailing slash.
    PrintPreparation preparation() { return PrintPreparation(station->params(), station->folder() + u'/'); }

    PrintResult print(const PrintPreparation& prepared)
    {
        const RecordEnvironment& environment = station->record().environment();
        return prepared.print(prepared.job(), {station->connection(), environment.procedures, printer, hospital,
                                                  questions, station->params(), station->login()});
    }

    std::unique_ptr<test::ScratchDatabase> database;
    std::unique_ptr<test::Station> station;
    // Fakes that record what was printed, what was sent to hospital systems and what the user was
    // told; they last the whole test, so counts add up across prints.
    test::FakePrinter printer;
    test::FakeHospital hospital;
    test::RecordedQuestions questions;
};

// The report is laid out from the stored row, not from what the screen shows
// unsaved; a row deleted meanwhile is told and prepares nothing.
TEST_P(PrintPreparationTest, PreparesTheStoredRowAndRefusesARowThatIsGone)
{
    // The view now shows an unsaved name, yet the export name still ends with the saved 王五, which
    // shows that prepare reads the row.
    station->view().shown.name = QStringLiteral("未保存");
    PrintPreparation prepared = preparation();
    ASSERT_TRUE(prepared.prepare(station->record(), questions)) << questions.told.join(u'|').toStdString();
    EXPECT_EQ(prepared.job().marks.id, id());
    EXPECT_EQ(prepared.job().marks.number, station->record().examination().number);
    EXPECT_EQ(prepared.job().examinationFolder, station->record().examination().imageFolder);
    EXPECT_FALSE(prepared.report().pages.empty());
    EXPECT_TRUE(prepared.exportName().endsWith(QStringLiteral("王五"))) << prepared.exportName().toStdString();
    // A fresh examination has no request items.
    EXPECT_TRUE(prepared.lacksRequestItems());
    EXPECT_TRUE(questions.told.isEmpty());

    // Once the row behind the record is deleted, a new prepare fails and tells the user exactly
    // once.
    Statement(station->connection(), QStringLiteral("delete from patient where id = :id")).bind(QStringLiteral(":id"), id()).exec();
    EXPECT_FALSE(preparation().prepare(station->record(), questions));
    EXPECT_EQ(questions.told, QStringList{QStringLiteral("病例已不存在，无法打印!")});
}

// With the fee-check gate, nothing reaches the printer or the row until the
// fee-check program allows it; a refused print leaves the count and the
// report's state as they were.
TEST_P(PrintPreparationTest, TheFeeGateHoldsThePrintBackUntilAllowed)
{
    writeBool(station->params(), keys::FeeCheckGate, true);
    PrintPreparation prepared = preparation();
    ASSERT_TRUE(prepared.prepare(station->record(), questions));
    EXPECT_TRUE(prepared.feeGate());
    EXPECT_FALSE(prepared.printAllowed());

    const QVariant stateBefore = column("ReportState");
    // Before any fee check has been requested, printing is refused.
    EXPECT_EQ(print(prepared).outcome, PrintOutcome::NotPrinted);
    // requestFeeCheck returns a value while the gate is on; a false answer keeps printing refused,
    // with no printer call and no change to the print count or the report state.
    EXPECT_TRUE(prepared.requestFeeCheck(station->view().shown).has_value());
    prepared.feeCheckAnswered(false);
    EXPECT_EQ(print(prepared).outcome, PrintOutcome::NotPrinted);
    EXPECT_EQ(printer.accepted, 0);
    EXPECT_EQ(column("PrintedCount").toInt(), 0);
    EXPECT_EQ(column("ReportState"), stateBefore);

    // Only a true answer lets the print through, which raises PrintedCount to 1.
    prepared.feeCheckAnswered(true);
    EXPECT_EQ(print(prepared).outcome, PrintOutcome::Printed);
    EXPECT_EQ(printer.accepted, 1);
    EXPECT_EQ(column("PrintedCount").toInt(), 1);

    // Asking again closes the gate until the next answer.
    prepared.requestFeeCheck(station->view().shown);
    EXPECT_EQ(print(prepared).outcome, PrintOutcome::NotPrinted);
    EXPECT_EQ(printer.accepted, 1);
}

TEST_P(PrintPreparationTest, WithoutAFeeGateAnAnswerChangesNothing)
{
    PrintPreparation prepared = preparation();
    ASSERT_TRUE(prepared.prepare(station->record(), questions));
    // Without the gate, printing is allowed from the start and a false answer is ignored.
    EXPECT_TRUE(prepared.printAllowed());
    prepared.feeCheckAnswered(false);
    EXPECT_EQ(print(prepared).outcome, PrintOutcome::Printed);
    EXPECT_EQ(column("PrintedCount").toInt(), 1);
}

// The returns on preview: each system only when the HIS port, its own
// return and its return on preview are all on; a failure is told.
TEST_P(PrintPreparationTest, ThePreviewReturnsTheReportOnlyWhereTheStationSaysSo)
{
    using Return = HospitalSystems::Return;
    // Each case sets five switches and lists, in order, the systems expected to receive the report
    // on preview.
    struct Case {
        const char* name;
        bool port, his, hisOnPreview, healthCheck, healthCheckOnPreview;
        QList<Return> sent;
    };
    // Without the port nothing is sent, even with everything else on; HIS needs both its own
    // switch and its preview switch; the last row sends the health-check return with the HIS
    // switch off.
    const Case cases[] = {
        {"no HIS port", false, true, true, true, true, {}},
        {"HIS on preview", true, true, true, false, true, {Return::His}},
        {"HIS only on print", true, true, false, false, false, {}},
        {"both", true, true, true, true, true, {Return::His, Return::HealthCheck}},
        {"health check on preview", true, false, true, true, true, {Return::HealthCheck}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeBool(station->params(), keys::UseHisPort, c.port);
        writeBool(station->params(), keys::ReturnToHis, c.his);
        writeBool(station->params(), keys::ReturnToHisOnPreview, c.hisOnPreview);
        writeBool(station->params(), keys::ReturnToHealthCheck, c.healthCheck);
        writeBool(station->params(), keys::ReturnToHealthCheckOnPreview, c.healthCheckOnPreview);
        // The fake's record is cleared so each case sees only its own sends; questions is not
        // cleared, so the check after the loop covers every case.
        hospital.sent.clear();
        PrintPreparation prepared = preparation();
        ASSERT_TRUE(prepared.prepare(station->record(), questions));
        prepared.returnOnPreview(hospital, questions);
        EXPECT_EQ(hospital.sent, c.sent);
    }
    EXPECT_TRUE(questions.told.isEmpty());

    // Both systems on preview, both failing: each failure is told.
    writeBool(station->params(), keys::ReturnToHis, true);
    // The last case left the HIS switch off, so it is turned back on; with all switches now on,
    // the fake fails with this text.
    hospital.failure = QStringLiteral("连接超时");
    PrintPreparation prepared = preparation();
    ASSERT_TRUE(prepared.prepare(station->record(), questions));
    prepared.returnOnPreview(hospital, questions);
    // Both failures are told, and the first carries the fake's text.
    EXPECT_EQ(questions.told.size(), 2);
    EXPECT_TRUE(questions.told.value(0).contains(QStringLiteral("连接超时")));
}

// The yes/no fields shown are the station's, captioned as it names them,
// with the row's values; what the window sets reaches the row.
TEST_P(PrintPreparationTest, TheShownYesNoFieldsAndMarkerReachTheRow)
{
    writeBool(station->params(), keys::UseExField1, true);
    writeString(station->params(), keys::ExField1Caption, QStringLiteral("随访"));
    PrintPreparation prepared = preparation();
    ASSERT_TRUE(prepared.prepare(station->record(), questions));
    // Field 1 set to true and the marker text are both written to the row through the connection.
    prepared.storeExField(station->connection(), 1, true);
    prepared.storeMarker(station->connection(), QStringLiteral("阳性"));

    // Only switched-on fields are listed; field 1 carries the station's caption and the stored
    // value.
    const std::vector<ShownExField> shown = prepared.exFields(station->connection());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].field, 1);
    EXPECT_EQ(shown[0].caption, QStringLiteral("随访"));
    EXPECT_EQ(shown[0].value, std::optional<bool>(true));
    EXPECT_EQ(column("yinyangxing").toString(), QStringLiteral("阳性"));

    // Turning on field 0 puts it first, captioned 临床符合 even though the test wrote no caption for
    // it.
    writeBool(station->params(), keys::UseExField0, true);
    EXPECT_EQ(prepared.exFields(station->connection()).at(0).caption, QStringLiteral("临床符合"));
}

INSTANTIATE_TEST_SUITE_P(Engines, PrintPreparationTest, ::testing::ValuesIn(test::testEngines()),
    [](const ::testing::TestParamInfo<DatabaseEngine>& info) { return test::engineName(info.param); });

}  // namespace
}  // namespace rezori
