/*
 * Runs printReportJob against a scratch database for each engine, with the fake printer, CUPS
 * server, hospital systems and questions in place of the outside world. Each test checks what an
 * outcome leaves behind: the patient row's count and marks, the saved page image, and what the
 * user is told or asked. Queue warnings, following a handed job, the journal settled at start, a
 * count failing midway and uploads each get a case. Further tests cover the preview checks table,
 * filling the built-in layout from an examination folder, and the folder announcement lines.
 */
#include "core/Error.h"
#include "core/config/SystemParams.h"
#include "record/ExaminationProcedures.h"
#include "core/database/Statement.h"
#include "core/database/TestDatabases.h"
#include "core/database/schema/SchemaBuilder.h"
#include "output/layout/BuiltInLayout.h"
#include "output/layout/ReportPreparer.h"
#include "output/layout/ReportPrinter.h"
#include "output/print/FolderAnnouncement.h"
#include "output/print/PrintAction.h"
#include "output/print/PrintJournal.h"
#include "output/print/PrintChecks.h"
#include "output/print/PrintKeys.h"
#include "output/print/ReportFilling.h"
#include "output/PrintTestDoubles.h"
#include "record/RecordKeys.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace rezori {
namespace {

using test::ScratchDatabase;

using test::FakeHospital;
using test::FakePrinter;
using test::FakePrintServer;
using test::RecordedQuestions;

class PrintActionTest : public ::testing::TestWithParam<DatabaseEngine> {
protected:
    // Each test gets a fresh database with the program schema and one unprinted row cs-7, whose
    // marker differs from the job's so that every column a print writes shows whether it was
    // written.
    void SetUp() override
    {
        database = std::make_unique<ScratchDatabase>(GetParam());
        connection = database->connect();
        const schema::Schema& all = schema::programSchema();
        schema::createMissing(*connection, all, schema::Database::Main,
            schema::checkSchema(*connection, all, schema::Database::Main));
        Statement(*connection,
            QStringLiteral("insert into patient (csid, name, yinyangxing, ReportState, WeriteReportStatus, capReportstatus) "
                           "values (:csid, :name, :marker, :state, 1, 1)"))
            .bind(QStringLiteral(":csid"), QStringLiteral("cs-7"))
            .bind(QStringLiteral(":name"), QStringLiteral("张三"))
            .bind(QStringLiteral(":marker"), QStringLiteral("阳性"))
            .bind(QStringLiteral(":state"), false)
            .exec();
        Statement id(*connection, QStringLiteral("select id from patient where csid = :csid"));
        id.bind(QStringLiteral(":csid"), QStringLiteral("cs-7")).exec();
        id.next();
        // The row id is read back after the insert so the job's marks point at this row by id and
        // number.
        job.marks = {id.value(0).toInt(), QStringLiteral("cs-7"), QStringLiteral("阴性"), true, std::nullopt};
        // The printed page image PrtFmt.jpg appears in this temporary folder, so its presence
        // tells whether the page was kept.
        job.examinationFolder = folder.path();
        job.folders.id = job.marks.id;
        procedures = examinationProcedures(*connection);
        // B_PrinttoPaper is the print right; without it the workflow refuses.
        login.B_PrinttoPaper = true;
        report = prepareReport(builtInLayout(), ReportFields());
    }

    QVariant column(const char* name) const
    {
        // The column name is pasted into the query text, so only the fixed names these tests pass
        // belong here.
        Statement query(*connection, QStringLiteral("select %1 from patient where csid = 'cs-7'").arg(QLatin1String(name)));
        query.exec();
        query.next();
        return query.value(0);
    }

    PrintEnvironment environment()
    {
        PrintEnvironment environment{*connection, *procedures, printer, hospital, questions, params, login};
        // Following a handed job is cut to 60 ms with a look every 5 ms, long enough for the few
        // answers a FakePrintServer gives before it repeats its last one.
        environment.followFor = std::chrono::milliseconds(60);
        environment.askEvery = std::chrono::milliseconds(5);
        return environment;
    }

    PrintOutcome print() { return printReportJob(report, job, environment()).outcome; }

    QTemporaryDir folder;
    std::unique_ptr<ScratchDatabase> database;
    // connection is declared after database, so it is destroyed before the database it uses.
    std::unique_ptr<Connection> connection;
    std::unique_ptr<ServerProcedures> procedures;
    TSystemParams params;
    TLoginQX login;
    FakePrinter printer;
    FakeHospital hospital;
    RecordedQuestions questions;
    PreparedReport report;
    PrintJob job;
};

TEST_P(PrintActionTest, EachAcceptedJobCountsOnceAndMarksTheRowFinished)
{
    // A first print writes count 1, sets ReportState, clears WeriteReportStatus and writes the
    // job's marker and ExFieldBit0. It saves a 1654 by 2339 page image and uses the default
    // printer without a dialog.
    EXPECT_EQ(print(), PrintOutcome::Printed);
    EXPECT_EQ(column("PrintedCount").toInt(), 1);
    EXPECT_TRUE(column("ReportState").toBool());
    EXPECT_EQ(column("WeriteReportStatus").toInt(), 0);
    EXPECT_EQ(column("yinyangxing").toString(), QStringLiteral("阴性"));
    EXPECT_TRUE(column("ExFieldBit0").toBool());
    EXPECT_TRUE(QFileInfo(QDir(folder.path()).filePath(QStringLiteral("PrtFmt.jpg"))).isFile());
    EXPECT_EQ(QImage(QDir(folder.path()).filePath(QStringLiteral("PrtFmt.jpg"))).size(), QSize(1654, 2339));
    EXPECT_EQ(printer.lastRequest.printerName, QStringLiteral("Default"));
    EXPECT_FALSE(printer.lastRequest.showDialog);
    EXPECT_TRUE(questions.told.isEmpty());

    // A second accepted print adds one more.
    EXPECT_EQ(print(), PrintOutcome::Printed);
    EXPECT_EQ(column("PrintedCount").toInt(), 2);
}

TEST_P(PrintActionTest, ACancelledOrFailedPrintChangesNothing)
{
    // A cancel is silent, while a failure is told with the printer's errorMessage text.
    printer.answer = FakePrinter::Answer::Cancel;
    EXPECT_EQ(print(), PrintOutcome::NotPrinted);
    EXPECT_TRUE(questions.told.isEmpty());  // the user cancelled; nothing to tell

    printer.answer = FakePrinter::Answer::Fail;
    EXPECT_EQ(print(), PrintOutcome::NotPrinted);
    ASSERT_EQ(questions.told.size(), 1);
    EXPECT_TRUE(questions.told[0].contains(QStringLiteral("打印机脱机")));

    // Neither attempt wrote anything: the count, ReportState and marker keep their starting
    // values, and no page image was saved.
    EXPECT_EQ(column("PrintedCount").toInt(), 0);
    EXPECT_FALSE(column("ReportState").toBool());
    EXPECT_EQ(column("yinyangxing").toString(), QStringLiteral("阳性"));
    EXPECT_FALSE(QFileInfo::exists(QDir(folder.path()).filePath(QStringLiteral("PrtFmt.jpg"))));
}

TEST_P(PrintActionTest, WithoutThePrintRightNothingIsPrinted)
{
    // Without the right the printer is never called, and the only message is the refusal.
    login.B_PrinttoPaper = false;
    EXPECT_EQ(print(), PrintOutcome::Refused);
    EXPECT_EQ(printer.accepted, 0);
    EXPECT_EQ(questions.told, QStringList{QStringLiteral("    您没有权限来执行此操作！")});
    EXPECT_EQ(column("PrintedCount").toInt(), 0);
}

TEST_P(PrintActionTest, AHospitalSystemFailingAfterThePrintIsToldAndThePrintStands)
{
    // ReturnToHis makes the workflow send to His after printing, and UseOutImageFolder puts the
    // kept page in an out subfolder.
    writeBool(params, keys::ReturnToHis, true);
    writeBool(params, keys::UseOutImageFolder, true);
    hospital.failure = QStringLiteral("连接超时");
    // The send fails, yet the outcome is Printed and the count stays 1; the failure is only told.
    EXPECT_EQ(print(), PrintOutcome::Printed);
    EXPECT_EQ(hospital.sent, QList<HospitalSystems::Return>{HospitalSystems::Return::His});
    ASSERT_EQ(questions.told.size(), 1);
    EXPECT_TRUE(questions.told[0].contains(QStringLiteral("连接超时")));
    EXPECT_EQ(column("PrintedCount").toInt(), 1);
    EXPECT_TRUE(QFileInfo(QDir(folder.path()).filePath(QStringLiteral("out/PrtFmt.jpg"))).isFile());
}

TEST_P(PrintActionTest, AStoppedOrRefusingQueueIsToldBeforePrinting)
{
    // A server makes the printer plan queue q1, whose state is checked before printing.
    printer.cups = std::make_shared<FakePrintServer>();
    printer.cups->state = {true, true, true, QStringLiteral("Paused")};
    questions.answerYes = false;  // cancel
    // Answering no stops before the printer is called, and the question names the queue and the
    // server's reason.
    EXPECT_EQ(print(), PrintOutcome::NotPrinted);
    EXPECT_EQ(printer.accepted, 0);
    ASSERT_EQ(questions.asked.size(), 1);
    EXPECT_TRUE(questions.asked[0].contains(QStringLiteral("q1 已停止"))) << qPrintable(questions.asked[0]);
    EXPECT_TRUE(questions.asked[0].contains(QStringLiteral("Paused")));

    printer.cups->state = {true, false, false, {}};
    // Answering yes prints through the dialog; FakePrinter plans no queue when showDialog is set.
    questions.answerYes = true;  // another printer, through the dialog
    EXPECT_EQ(print(), PrintOutcome::Printed);
    EXPECT_TRUE(questions.asked[1].contains(QStringLiteral("q1 拒绝接受打印任务"))) << qPrintable(questions.asked[1]);
    EXPECT_TRUE(printer.lastRequest.showDialog);
    EXPECT_EQ(column("PrintedCount").toInt(), 1);
}

// What the server says of a job handed to the queue, and what printing makes of it.
struct JobCase {
    const char* name;
    // The id findJob returns; 0 means the job is never found.
    int jobId;
    std::vector<PrintServer::JobState> answers;
    PrintOutcome outcome;
    // How much PrintedCount must grow.
    int count;
    const char* told;  // part of what the user is told; empty: nothing
};

TEST_P(PrintActionTest, AHandedJobCountsOnlyWhenTheServerReportsItCompleted)
{
    using State = PrintServer::JobState;
    // Answers are given one per look and the last repeats, so the completed case walks through
    // three states within the follow time; job id 0 leads to the told message naming queue q1.
    const JobCase cases[] = {
        {"completed", 42, {State::Pending, State::Processing, State::Completed}, PrintOutcome::Printed, 1, ""},
        {"aborted", 42, {State::Processing, State::Aborted}, PrintOutcome::NotPrinted, 0, "打印任务被中止"},
        {"cancelled", 42, {State::Cancelled}, PrintOutcome::NotPrinted, 0, "打印任务被取消"},
        {"not found", 0, {State::Gone}, PrintOutcome::NotPrinted, 0, "打印机没有接受打印任务: q1"},
    };
    for (const JobCase& c : cases) {
        SCOPED_TRACE(c.name);
        printer.cups = std::make_shared<FakePrintServer>();
        printer.cups->jobId = c.jobId;
        printer.cups->answers = c.answers;
        questions.told.clear();
        // The count is compared with its value before each case because all cases share one row.
        const int before = column("PrintedCount").toInt();
        EXPECT_EQ(print(), c.outcome);
        EXPECT_EQ(column("PrintedCount").toInt(), before + c.count);
        // The job is looked up under the very title the printer was given.
        EXPECT_EQ(printer.cups->foundTitle, printer.lastRequest.jobTitle);
        if (*c.told) {
            ASSERT_EQ(questions.told.size(), 1);
            EXPECT_TRUE(questions.told[0].contains(QString::fromUtf8(c.told))) << qPrintable(questions.told[0]);
        } else {
            EXPECT_TRUE(questions.told.isEmpty()) << qPrintable(questions.told.join(u'\n'));
        }
    }
}

TEST_P(PrintActionTest, AWaitingJobIsToldAndCountedByItsWatcherOnceItCompletes)
{
    using State = PrintServer::JobState;
    printer.cups = std::make_shared<FakePrintServer>();
    printer.cups->state.reason = QStringLiteral("Paused");
    // A job still Held when following ends gives Waiting, a watcher, and one message carrying the
    // queue's reason.
    printer.cups->answers = {State::Held};
    PrintResult result = printReportJob(report, job, environment());
    ASSERT_EQ(result.outcome, PrintOutcome::Waiting);
    ASSERT_TRUE(result.waiting);
    ASSERT_EQ(questions.told.size(), 1);
    EXPECT_TRUE(questions.told[0].startsWith(QStringLiteral("打印任务在队列中等待：Paused"))) << qPrintable(questions.told[0]);
    EXPECT_EQ(column("PrintedCount").toInt(), 0);
    EXPECT_FALSE(QFileInfo::exists(QDir(folder.path()).filePath(QStringLiteral("PrtFmt.jpg"))));

    // The queue is enabled again and the job comes out.
    printer.cups->answers = {State::Processing, State::Completed};
    std::optional<bool> ended;
    // The ended slot calls finishPrintedReport itself, so the count and page image checked below
    // come from that call.
    QObject::connect(result.waiting.get(), &PrintJobWatcher::ended, [&](bool completed) {
        ended = completed;
        finishPrintedReport(report, job, environment());
    });
    result.waiting->follow();
    // Events are pumped until ended fires, with a five-second limit so that a watcher that never
    // ends fails instead of hanging.
    QDeadlineTimer deadline(5000);
    while (!ended && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    ASSERT_EQ(ended, std::optional<bool>(true));
    EXPECT_EQ(column("PrintedCount").toInt(), 1);
    EXPECT_TRUE(column("ReportState").toBool());
    EXPECT_TRUE(QFileInfo(QDir(folder.path()).filePath(QStringLiteral("PrtFmt.jpg"))).isFile());
}

// A station that stops while its job waits, or before it counted a job that
// came out, counts it at its next start, once; a job that never came out
// is dropped uncounted.
TEST_P(PrintActionTest, AJournaledJobIsCountedOnceAtTheNextStart)
{
    using State = PrintServer::JobState;
    PrintJournal journal(QDir(folder.path()).filePath(QStringLiteral("print-jobs.json")));
    printer.cups = std::make_shared<FakePrintServer>();
    printer.cups->answers = {State::Held};
    PrintEnvironment withJournal = environment();
    withJournal.journal = &journal;

    // A printed job leaves nothing behind.
    printer.cups->answers = {State::Completed};
    ASSERT_EQ(printReportJob(report, job, withJournal).outcome, PrintOutcome::Printed);
    EXPECT_TRUE(journal.jobs().isEmpty());
    EXPECT_EQ(column("PrintedCount").toInt(), 1);

    // The job waits and the station stops (its watcher is gone).
    printer.cups->answers = {State::Held};
    PrintResult waiting = printReportJob(report, job, withJournal);
    ASSERT_EQ(waiting.outcome, PrintOutcome::Waiting);
    // Dropping the watcher stands for the station stopping; the journal entry, holding the job id
    // and the row's number, is all that remains.
    waiting.waiting.reset();
    ASSERT_EQ(journal.jobs().size(), 1);
    EXPECT_EQ(journal.jobs().first().jobId, printer.cups->jobId);
    EXPECT_EQ(journal.jobs().first().marks.number, QStringLiteral("cs-7"));

    // Still held at the next start: kept.
    printer.cups->answers = {State::Held};
    // Settling asks the server about each entry: a job still Held is kept as waiting and stays
    // uncounted.
    EXPECT_EQ(settlePrintJournal(journal, printer.cups.get(), *connection, *procedures).waiting, 1);
    EXPECT_EQ(column("PrintedCount").toInt(), 1);
    // It came out: counted once, however often the station starts.
    printer.cups->answers = {State::Completed};
    // Completed counts the job and removes its entry, so the second settle finds nothing to count.
    EXPECT_EQ(settlePrintJournal(journal, printer.cups.get(), *connection, *procedures).counted, 1);
    EXPECT_EQ(settlePrintJournal(journal, printer.cups.get(), *connection, *procedures).counted, 0);
    EXPECT_EQ(column("PrintedCount").toInt(), 2);
    EXPECT_TRUE(journal.jobs().isEmpty());

    // Stopped before the job was found: looked up by its title; cancelled.
    journal.put({QStringLiteral("超声报告 cs-7 abc"), QStringLiteral("q1"), 0, job.marks});
    printer.cups->answers = {State::Cancelled};
    const JournalSettlement cancelled = settlePrintJournal(journal, printer.cups.get(), *connection, *procedures);
    EXPECT_EQ(cancelled.dropped, 1);
    EXPECT_EQ(printer.cups->foundTitle, QStringLiteral("超声报告 cs-7 abc"));
    EXPECT_EQ(column("PrintedCount").toInt(), 2);
    EXPECT_TRUE(journal.jobs().isEmpty());

    // Stopped while counting: after the count was written it is not counted
    // again; before, it is.
    JournaledJob counting {QStringLiteral("超声报告 cs-7 def"), QStringLiteral("q1"), 42, job.marks, 1};
    journal.put(counting);
    EXPECT_EQ(settlePrintJournal(journal, printer.cups.get(), *connection, *procedures).counted, 0);
    EXPECT_EQ(column("PrintedCount").toInt(), 2);
    counting.countBefore = 2;
    journal.put(counting);
    EXPECT_EQ(settlePrintJournal(journal, printer.cups.get(), *connection, *procedures).counted, 1);
    EXPECT_EQ(column("PrintedCount").toInt(), 3);
    EXPECT_TRUE(journal.jobs().isEmpty());
}

// Counts, then fails as a lost connection would before the marks are written.
class CountThenFail : public ServerProcedures {
public:
    explicit CountThenFail(ServerProcedures& real) : real_(real) {}
    void sp_cleareCapAndWriteStatus(const QString& room) override { real_.sp_cleareCapAndWriteStatus(room); }
    // Runs the real count and then throws, so a count that was already made must be undone by the
    // surrounding transaction.
    void sp_PrintCountAutoInc(int id, const QString& csid) override
    {
        real_.sp_PrintCountAutoInc(id, csid);
        throw Error(ErrorCode::Database, QStringLiteral("连接已断开"));
    }

private:
    ServerProcedures& real_;
};

TEST_P(PrintActionTest, AFailedCountUndoesItsPartAndIsToldButThePrintStands)
{
    CountThenFail failing(*procedures);
    // The environment is built by hand so the failing procedures replace the real ones.
    EXPECT_EQ(printReportJob(report, job, {*connection, failing, printer, hospital, questions, params, login}).outcome,
        PrintOutcome::Printed);
    ASSERT_EQ(questions.told.size(), 1);
    EXPECT_TRUE(questions.told[0].startsWith(QStringLiteral("报告已打印"))) << qPrintable(questions.told[0]);
    // Count and marks are one transaction: nothing of it stays.
    EXPECT_EQ(column("PrintedCount").toInt(), 0);
    EXPECT_FALSE(column("ReportState").toBool());
    // The printed page is still kept.
    EXPECT_TRUE(QFileInfo(QDir(folder.path()).filePath(QStringLiteral("PrtFmt.jpg"))).isFile());
}

TEST_P(PrintActionTest, UploadMarksTheRowWithoutCounting)
{
    // Upload marks ReportState and keeps the page image but leaves PrintedCount at 0.
    EXPECT_TRUE(uploadReport(report, job, {*connection, *procedures, printer, hospital, questions, params, login},
        HospitalSystems::Return::HealthCheck));
    EXPECT_EQ(column("PrintedCount").toInt(), 0);
    EXPECT_TRUE(column("ReportState").toBool());
    EXPECT_TRUE(QFileInfo(QDir(folder.path()).filePath(QStringLiteral("PrtFmt.jpg"))).isFile());

    hospital.failure = QStringLiteral("拒绝");
    // ReportState is reset on every row so that the second upload's effect can be seen.
    Statement(*connection, QStringLiteral("update patient set ReportState = :no")).bind(QStringLiteral(":no"), false).exec();
    EXPECT_FALSE(uploadReport(report, job, {*connection, *procedures, printer, hospital, questions, params, login},
        HospitalSystems::Return::His));
    // When the send fails, upload returns false and ReportState stays unset.
    EXPECT_FALSE(column("ReportState").toBool());
}

// The fixture runs once for each engine from testEngines, and each test is named by its engine.
INSTANTIATE_TEST_SUITE_P(Engines, PrintActionTest, ::testing::ValuesIn(test::testEngines()),
    [](const ::testing::TestParamInfo<DatabaseEngine>& info) { return test::engineName(info.param); });

// The checks of the preview command, each case with what it must say.
struct CheckCase {
    const char* what;
    // Turns the loop's plain record into the case's input.
    std::function<void(PrintCheckInput&)> setUp;
    // The answer RecordedQuestions gives to every question.
    bool answerYes;
    // Expected results of checksBeforeSave and, only when that passes, of checksAfterSave.
    bool beforeSave;
    bool afterSave;
    const char* message;  // a text told or asked, empty for none
};

TEST(PrintChecksTest, StopOrWarnAsTheTableSays)
{
    const QDateTime examined(QDate(2026, 12, 1), QTime(9, 0));
    // Seven days past the examination passes, while eight stops after the save unless the login
    // holds B_CanPrintAfter7Day. For the green channel, yes means going back. Empty parts stop the
    // print when forced, and when asked the print goes on only on yes.
    const std::vector<CheckCase> cases = {
        {"a plain record", [](PrintCheckInput&) {}, false, true, true, ""},
        {"marker never touched", [](PrintCheckInput& in) { in.forceMarker = true; }, false, false, true,
            "您没有更改过阴阳性标记"},
        {"marker touched", [](PrintCheckInput& in) { in.forceMarker = in.markerTouched = true; }, false, true, true, ""},
        {"unsavable name after a save", [](PrintCheckInput& in) {
             in.forceAutoSave = true;
             in.saveCount = 1;
             in.fields.name.clear();
         }, false, false, true, "因患者姓名没输入"},
        {"green channel, go back", [](PrintCheckInput& in) { in.fields.numberKind = QStringLiteral("绿色通道"); in.fields.patientId.clear(); }, true,
            false, true, "绿色通道"},
        {"green channel, go on", [](PrintCheckInput& in) { in.fields.numberKind = QStringLiteral("绿色通道"); in.fields.patientId.clear(); }, false,
            true, true, "绿色通道"},
        {"eight days later", [&](PrintCheckInput& in) { in.now = examined.addDays(8); }, false, true, false,
            "距检查时已超过七天"},
        {"seven days later", [&](PrintCheckInput& in) { in.now = examined.addDays(7); }, false, true, true, ""},
        {"eight days later with the right", [&](PrintCheckInput& in) {
             in.now = examined.addDays(8);
             in.login.B_CanPrintAfter7Day = true;
         }, false, true, true, ""},
        {"green method, patient id is the number", [](PrintCheckInput& in) {
             in.login.B_useGreenMethod = true;
             in.fields.patientId = in.fields.number;
         }, false, true, false, "[PatientID]与超声检查号相同"},
        {"age 0 warns only", [](PrintCheckInput& in) { in.fields.age = QStringLiteral("0"); }, false, true, true,
            "年龄=0"},
        {"no parts, forced", [](PrintCheckInput& in) {
             in.warnEmptyParts = true;
             in.fields.parts.clear();
         }, false, true, false, "检查项目为空"},
        {"no parts, asked, No", [](PrintCheckInput& in) {
             in.warnEmptyParts = true;
             in.forceSelectParts = false;
             in.fields.parts.clear();
         }, false, true, false, "没有选择检查项目"},
        {"no parts, asked, Yes", [](PrintCheckInput& in) {
             in.warnEmptyParts = true;
             in.forceSelectParts = false;
             in.fields.parts.clear();
         }, true, true, true, "没有选择检查项目"},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.what);
        PrintCheckInput input;
        input.fields.number = QStringLiteral("cs-1");
        input.fields.name = QStringLiteral("张三");
        input.fields.age = QStringLiteral("40");
        input.fields.patientNumber = QStringLiteral("M001");
        input.fields.patientId = QStringLiteral("P000000001");
        input.fields.numberKind = QStringLiteral("门诊号");
        input.fields.parts = QStringLiteral("肝脏");
        input.fields.examinationDate = examined;
        // The baseline is examined a day before now and passes every check silently, as the first
        // case shows.
        input.now = examined.addDays(1);
        c.setUp(input);
        RecordedQuestions questions;
        questions.answerYes = c.answerYes;
        EXPECT_EQ(checksBeforeSave(input, questions), c.beforeSave);
        if (c.beforeSave)
            EXPECT_EQ(checksAfterSave(input, questions), c.afterSave);
        const QStringList said = questions.told + questions.asked;
        // Going on past an empty item list is never the preselected answer.
        for (qsizetype i = 0; i < questions.asked.size(); ++i) {
            if (questions.asked[i].contains(QStringLiteral("没有选择检查项目")))
                EXPECT_TRUE(questions.noByDefault[i]);
        }
        // The expected text may be told or asked; an empty one means nothing was said at all.
        if (*c.message)
            EXPECT_TRUE(said.join(QLatin1Char('\n')).contains(QString::fromUtf8(c.message))) << said.join(QLatin1Char('\n')).toStdString();
        else
            EXPECT_TRUE(said.isEmpty()) << said.join(QLatin1Char('\n')).toStdString();
    }
}

TEST(ReportFillingTest, SlotsOneTwoAndFiveGiveTagThreeAndTheirPictures)
{
    QTemporaryDir folder;
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    for (int slot : {1, 2, 5})
        ASSERT_TRUE(picture.save(QDir(folder.path()).filePath(QStringLiteral("rpt%1.jpg").arg(slot))));

    Layout layout = builtInLayout();
    ReportFilling filling;
    filling.hospitalName = QStringLiteral("第一人民医院");
    filling.reportTitle = QStringLiteral("彩超检查报告单");
    filling.examinationFolder = folder.path();
    filling.fontName = QStringLiteral("Noto Sans CJK SC");
    filling.reportFontSize = 15;
    // The return is the number of slots holding an image, and the title band's tag gets the same
    // number.
    EXPECT_EQ(fillReportLayout(layout, filling), 3);

    EXPECT_EQ(layout.findBand(QStringLiteral("ReportTitle1"))->tag, 3);
    for (int slot = 1; slot <= 6; ++slot) {
        const LayoutObject* object = layout.find(QStringLiteral("Picture%1").arg(slot));
        ASSERT_NE(object, nullptr);
        // Each image goes into the object of its own slot number, unlike the arrangement, which
        // shows pictures 1 to N.
        EXPECT_EQ(!object->picture.isNull(), slot == 1 || slot == 2 || slot == 5) << slot;
    }
    EXPECT_EQ(layout.find(QStringLiteral("hostname"))->text, QStringLiteral("第一人民医院"));
    EXPECT_EQ(layout.find(QStringLiteral("reportTitle"))->text, QStringLiteral("彩超检查报告单"));
    for (const char* name : {"dbjinchasuojian", "dbjianchajielun"})
        EXPECT_EQ(layout.find(QString::fromLatin1(name))->font.pixelSize(), 20) << name;  // 15 pt at 96 dpi
    // The configured font reaches the report body fields but not hostname.
    EXPECT_NE(layout.find(QStringLiteral("hostname"))->font.family(), filling.fontName);
    EXPECT_EQ(layout.find(QStringLiteral("dbjinchasuojian"))->font.family(), filling.fontName);

    // Without pictures the band's tag is 0 and nothing is loaded.
    Layout empty = builtInLayout();
    // A folder that does not exist gives 0 and loads no picture.
    filling.examinationFolder = QDir(folder.path()).filePath(QStringLiteral("none"));
    EXPECT_EQ(fillReportLayout(empty, filling), 0);
    EXPECT_TRUE(empty.find(QStringLiteral("Picture1"))->picture.isNull());
    // The measurement grid's band stays hidden without the grid's picture.
    EXPECT_FALSE(empty.findBand(QStringLiteral("Childcl"))->visible);
    // Without CeLiang.jpg, Picturecl stays empty and Childcl hidden; once it is saved, a fresh
    // layout shows both.
    EXPECT_TRUE(layout.find(QStringLiteral("Picturecl"))->picture.isNull());
    EXPECT_FALSE(layout.findBand(QStringLiteral("Childcl"))->visible);

    ASSERT_TRUE(picture.save(QDir(folder.path()).filePath(QStringLiteral("CeLiang.jpg"))));
    Layout measured = builtInLayout();
    filling.examinationFolder = folder.path();
    fillReportLayout(measured, filling);
    EXPECT_FALSE(measured.find(QStringLiteral("Picturecl"))->picture.isNull());
    EXPECT_TRUE(measured.findBand(QStringLiteral("Childcl"))->visible);
}

TEST(FolderAnnouncementTest, RootsAndSubPathsJoinAsTheWindowsProgramWroteThem)
{
    AnnouncedFolders folders;
    folders.id = 42;
    folders.localImageRoot = QStringLiteral("D:\\images\\");
    folders.serverImageRoot = QStringLiteral("\\\\server\\share\\images");
    folders.imageSubPath = QStringLiteral("\\cs\\2026\\12\\14\\abc");
    folders.localRecordingRoot = QStringLiteral("D:\\video");
    folders.serverRecordingRoot = QStringLiteral("\\\\server\\video\\");
    folders.recordingSubPath = QStringLiteral("cs\\abc");
    // Root and sub path are joined with exactly one backslash, whether the root ends with one, the
    // sub path starts with one, or neither does; the UP lines give the id, then the local and
    // server path.
    EXPECT_EQ(folderAnnouncements(folders, true),
        (QStringList{
            QStringLiteral("UP^<42>D:\\images\\cs\\2026\\12\\14\\abc|\\\\server\\share\\images\\cs\\2026\\12\\14\\abc"),
            QStringLiteral("UP^<42>D:\\video\\cs\\abc|\\\\server\\video\\cs\\abc"),
            QStringLiteral("FU^D:\\images\\cs\\2026\\12\\14\\abc|/cs/2026/12/14/abc"),
        }));
    // Without the flag the FU line, which gives the local image folder and the sub path with
    // forward slashes, is left out.
    EXPECT_EQ(folderAnnouncements(folders, false).size(), 2);
}

}  // namespace
}  // namespace rezori
