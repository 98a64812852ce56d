/*
 * Drives the main form's print workflow from end to end, over a fresh test station for each test.
 * init builds the station, a capture layer with a fake video device, the main form and an
 * examination record attached to the form's record commands. The form's printer factory hands out
 * FakePrinters bound to the shared PrinterLog. Each test opens a new examination with two slot
 * pictures, opens the preview through the print commands and triggers its "打印" action. It then
 * reads the patient row back through column and checks the examination folder. The log is the only
 * link between test and printer: accept decides the outcome, jobs and pages record it, and an
 * optional FakePrintServer puts jobs in a queue whose state the test switches.
 */
#include "FakeVideoDevice.h"
#include "capture/CaptureDeviceLayer.h"
#include "capture/strip/StripAndSlots.h"
#include "core/config/SystemParams.h"
#include "core/database/SavePath.h"
#include "core/database/ServerProcedures.h"
#include "core/database/Statement.h"
#include "core/database/TestDatabases.h"
#include "core/database/schema/SchemaBuilder.h"
#include "core/station/PathMap.h"
#include "core/station/StationFolder.h"
#include "core/users/LoginRights.h"
#include "output/layout/ReportPrinter.h"
#include "output/print/PrintKeys.h"
#include "output/print/PrintServer.h"
#include "record/ExaminationRecord.h"
#include "ui/output/PrintCommands.h"
#include "ui/output/ReportPreview.h"
#include "ui/output/ReportWindow.h"
#include "ui/record/MainRecordView.h"
#include "ui/record/PatientPage.h"
#include "ui/record/RecordCommands.h"
#include "ui/shell/MainForm.h"
#include "MainWindowStation.h"
#include "MessageBoxes.h"
#include "TestSession.h"

#include <QAction>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

using namespace rezori;
using test::messagesDuring;
using test::TestSession;

namespace {

// A print server whose one job is in the state the test sets.
class FakePrintServer : public PrintServer {
public:
    // The state jobState reports for the one job; the queued-job test flips it from Held to
    // Completed to let the watched job finish.
    JobState state = JobState::Completed;
    // The queue message "缺纸" is what the held-job test expects to see inside the waiting notice,
    // so the two must change together.
    Queue queue(const QString&) override { return {true, false, true, QStringLiteral("缺纸")}; }
    // Any printer and job name find the same job, so every lookup reaches the one job whose state
    // is `state`.
    int findJob(const QString&, const QString&) override { return 7; }
    JobState jobState(const QString&, int) override { return state; }
};

// The printer of the test: takes or refuses jobs as told and counts them;
// with a server, its jobs go to the queue "q1" there.
struct PrinterLog {
    // False makes print refuse the job, which the tests treat as a cancelled print.
    bool accept = true;
    // Counts accepted jobs only; a refused job adds nothing.
    int jobs = 0;
    // The page count of the last accepted report, overwritten on each job rather than summed.
    int pages = 0;
    // When set, the printer names queue "q1" and returns this server, so printing goes through the
    // path that watches a queued job.
    std::shared_ptr<FakePrintServer> server;
};

// Prints nothing; it records each accepted report in the PrinterLog it was given and answers with
// that log's accept flag.
class FakePrinter : public ReportPrinter {
public:
    // Keeps a reference, so the log must outlive every printer; the test's printer_ member is
    // reassigned in init, never replaced, so the reference stays valid.
    explicit FakePrinter(PrinterLog& log) : log_(log) {}
    bool print(const PreparedReport& report, const PrintRequest&) override
    {
        if (log_.accept) {
            ++log_.jobs;
            log_.pages = static_cast<int>(report.pages.size());
        }
        return log_.accept;
    }
    // An empty message, so a refused job brings no printer error text into the messages the tests
    // collect.
    QString errorMessage() const override { return {}; }
    QString plannedQueue(const PrintRequest&) const override { return handedQueue(); }
    // Without a server the queue name is empty, which tells the form no queue is involved.
    QString handedQueue() const override { return log_.server ? QStringLiteral("q1") : QString(); }
    std::shared_ptr<PrintServer> server() const override { return log_.server; }

private:
    PrinterLog& log_;
};

}  // namespace

// Printing on the main window: "打印预览" checks and saves the open
// examination, shows its report in "报告预览", and "打印" counts one print per
// job the printer took, marks the row, writes "PrtFmt.jpg" and starts the
// next examination.
class PrintWorkflowTest : public QObject {
    Q_OBJECT

private slots:
    // Resets the printer log first so one test's counts or server do not leak into the next, and
    // sets the login flags before the form is built from a context that carries that login.
    void init()
    {
        printer_ = {};
        station_ = std::make_unique<test::MainWindowStation>();
        TLoginQX& login = station_->login;
        login.B_useGreenMethod = false;
        login.B_EnablePrintNoName = false;
        const QString programFolder = station_->programFolder();
        // The capture layer gets a fake video device and an empty device list, so no hardware is
        // touched.
        capture_ = std::make_unique<CaptureDeviceLayer>(
            station_->params, programFolder, [] { return std::make_unique<test::FakeVideoDevice>(); },
            [] { return QList<CaptureDeviceEntry>(); });
        ShellContext context{
            programFolder, station_->params, station_->paths, session_, login, QSize(1440, 900), *capture_};
        // The factory ignores the parent widget and returns a new FakePrinter over printer_ each
        // time; it captures this, so the form must be gone before the test object, which cleanup
        // ensures.
        context.reportPrinter = [this](QWidget*) { return std::make_unique<FakePrinter>(printer_); };
        form_ = std::make_unique<Tmainform>(context);
        record_ = std::make_unique<ExaminationRecord>(station_->recordEnvironment(), form_->recordCommands().view());
        form_->recordCommands().attach(record_.get(), nullptr);
    }

    // Detaches the record first so the form's commands hold no pointer to it as it dies, then
    // frees the rest in the reverse of the order init built them, since the form was built over
    // the capture layer and station.
    void cleanup()
    {
        form_->recordCommands().attach(nullptr, nullptr);
        record_.reset();
        form_.reset();
        capture_.reset();
        station_.reset();
    }

    void printingCountsOnceMarksTheRowAndStartsTheNextExamination()
    {
        const int id = openExaminationWithPictures();
        ReportWindow* window = openPreview();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("报告预览"));
        QCOMPARE(window->preview().pageCount(), 1);
        QCOMPARE(column(id, "PrintedCount").toInt(), 0);  // a preview alone counts nothing

        // messagesDuring gathers the message boxes shown while the action runs; a clean print must
        // show none.
        QStringList shown = messagesDuring([window] { window->preview().action(QStringLiteral("打印"))->trigger(); });
        QVERIFY2(shown.isEmpty(), qPrintable(shown.join(u'\n')));
        QCOMPARE(printer_.jobs, 1);
        QCOMPARE(column(id, "PrintedCount").toInt(), 1);
        QVERIFY(column(id, "ReportState").toBool());
        QVERIFY(QFileInfo(QDir(examinationFolder_).filePath(QStringLiteral("PrtFmt.jpg"))).isFile());
        // Polls the event loop, so a report window closed after the print returns still passes.
        QTRY_VERIFY(!form_->printCommands().reportWindow());
        // "CreateNewPatientArterPrinted": the next examination is open.
        QVERIFY(record_->examination().id != id);
    }

    void aCancelledPrintChangesNothingAndTheWindowStays()
    {
        const int id = openExaminationWithPictures();
        ReportWindow* window = openPreview();
        QVERIFY(window);
        // Set after the preview opens, so only the print itself is refused.
        printer_.accept = false;
        messagesDuring([window] { window->preview().action(QStringLiteral("打印"))->trigger(); });
        QCOMPARE(column(id, "PrintedCount").toInt(), 0);
        QVERIFY(!column(id, "ReportState").toBool());
        QVERIFY(!QFileInfo::exists(QDir(examinationFolder_).filePath(QStringLiteral("PrtFmt.jpg"))));
        // The same window stays open and the examination stays current; the test closes the window
        // itself.
        QCOMPARE(form_->printCommands().reportWindow(), window);
        QCOMPARE(record_->examination().id, id);
        window->close();
    }

    void aJobWaitingInItsQueueIsToldAndCountedOnceItComesOut()
    {
        // The server is set before the examination and preview open, so the printer the form
        // creates already reports queue "q1".
        printer_.server = std::make_shared<FakePrintServer>();
        printer_.server->state = PrintServer::JobState::Held;
        const int id = openExaminationWithPictures();
        ReportWindow* window = openPreview();
        QVERIFY(window);
        const QStringList shown
            = messagesDuring([window] { window->preview().action(QStringLiteral("打印"))->trigger(); });
        // The notice joins fixed text with the queue message from FakePrintServer::queue.
        QVERIFY2(shown.join(u'\n').contains(QStringLiteral("打印任务在队列中等待：缺纸")), qPrintable(shown.join(u'\n')));
        // While the job is held nothing is counted and no image is written.
        QCOMPARE(column(id, "PrintedCount").toInt(), 0);
        QVERIFY(!QFileInfo::exists(QDir(examinationFolder_).filePath(QStringLiteral("PrtFmt.jpg"))));
        // The job is the queue's now: the window closes, its watcher stays.
        QTRY_VERIFY(!form_->printCommands().reportWindow());

        printer_.server->state = PrintServer::JobState::Completed;
        // Counting happens only once the watcher sees the job completed; the poll allows up to
        // 10000 ms.
        QTRY_COMPARE_WITH_TIMEOUT(column(id, "PrintedCount").toInt(), 1, 10000);
        QVERIFY(column(id, "ReportState").toBool());
        QVERIFY(QFileInfo(QDir(examinationFolder_).filePath(QStringLiteral("PrtFmt.jpg"))).isFile());
    }

    void withoutThePrintRightThePrinterIsNeverAsked()
    {
        // Takes away the right to print on paper before anything opens.
        station_->login.B_PrinttoPaper = false;
        const int id = openExaminationWithPictures();
        ReportWindow* window = openPreview();
        QVERIFY(window);
        const QStringList shown
            = messagesDuring([window] { window->preview().action(QStringLiteral("打印"))->trigger(); });
        // The exact text, leading spaces included, is the only message expected.
        QCOMPARE(shown.join(u'\n'), QStringLiteral("    您没有权限来执行此操作！"));
        QCOMPARE(printer_.jobs, 0);
        QCOMPARE(column(id, "PrintedCount").toInt(), 0);
        window->close();
    }

    void theChosenLayoutIsSavedAndPrinted()
    {
        // The station's default layout prints the report pictures, the
        // layout for no pictures has none.
        const auto printsPictures = [](ReportWindow& window) {
            // A layout is taken as printing pictures when the first page holds an item named
            // "Picture1".
            for (const PreparedItem& item : window.preview().report()->pages.front().items)
                if (item.object.name == QLatin1String("Picture1"))
                    return true;
            return false;
        };
        const int id = openExaminationWithPictures();
        ReportWindow* window = openPreview();
        QVERIFY(window);
        QVERIFY(printsPictures(*window));
        window->close();
        QTRY_VERIFY(!form_->printCommands().reportWindow());

        // The format chooser lives on the print commands, not in the report window.
        QComboBox* formats = form_->printCommands().reportFormatBox();
        QVERIFY(formats->findText(QStringLiteral("a4-0图.fr3")) >= 0);
        formats->setCurrentText(QStringLiteral("a4-0图.fr3"));
        // setCurrentText does not emit activated, which Qt sends only for a user choice, so the
        // test emits it with the current index.
        emit formats->activated(formats->currentIndex());
        window = openPreview();
        QVERIFY(window);
        // Opening the preview after the choice stores the layout name in the row's rep_format
        // column.
        QCOMPARE(column(id, "rep_format").toString(), QStringLiteral("a4-0图.fr3"));
        QVERIFY(!printsPictures(*window));
        window->close();
    }

    void aUserWhoMayNotEditStillPrintsTheStoredReport()
    {
        const int id = openExaminationWithPictures();
        // Saves while editing is still allowed, so a stored report exists before the right is
        // revoked.
        messagesDuring([this] { form_->recordCommands().saveNow(); });
        station_->login.B_EditReport = false;
        ReportWindow* window = openPreview();
        QVERIFY(window);
        messagesDuring([window] { window->preview().action(QStringLiteral("打印"))->trigger(); });
        QCOMPARE(column(id, "PrintedCount").toInt(), 1);
    }

    void theFinalFontSizeIsStoredAndShownAtOnce()
    {
        openExaminationWithPictures();
        ReportWindow* window = openPreview();
        QVERIFY(window);
        auto* spin = window->findChild<QSpinBox*>(QStringLiteral("SpinFontSize"));
        QVERIFY(spin);
        // 12 is the font size the fresh station starts with.
        QCOMPARE(spin->value(), 12);
        spin->setValue(16);
        // Changing the spin box writes the value into the station params at once.
        QCOMPARE(readInteger(station_->params, keys::ReportFontSize), 16);
        // A new TSystemParams over config.xml shows the value reached the file, not only the
        // object in memory.
        TSystemParams reread(station_->folder.filePath(QStringLiteral("config.xml")));
        QCOMPARE(readInteger(reread, keys::ReportFontSize), 16);
        window->close();
    }

    void anOldExaminationIsNotPrintedWithoutTheRight()
    {
        station_->login.B_CanPrintAfter7Day = false;
        const int id = openExaminationWithPictures();
        auto* date = form_->patientPage().findChild<QDateTimeEdit*>(QStringLiteral("patient_cs_jianchadate"));
        QVERIFY(date);
        // Eight days back is past the seven-day limit named in the expected message.
        date->setDateTime(QDateTime::currentDateTime().addDays(-8));
        // The preview is refused with that message, so no window opens and nothing is counted.
        const QStringList shown = messagesDuring([this] { form_->printCommands().preview(); });
        QVERIFY2(shown.contains(QStringLiteral("打印时间,距检查时已超过七天,禁止打印")), qPrintable(shown.join(u'\n')));
        QVERIFY(!form_->printCommands().reportWindow());
        QCOMPARE(column(id, "PrintedCount").toInt(), 0);
    }

private:
    // A new examination with a name, an age and report pictures in slots 1
    // and 2; returns its id.
    int openExaminationWithPictures()
    {
        // Creation goes through the record commands so the attached record switches to the new
        // examination; any messages are dropped.
        messagesDuring([this] { form_->recordCommands().createNewExamination(); });
        PatientPage& page = form_->patientPage();
        page.nameField()->setText(QStringLiteral("李四"));
        page.ageField()->setText(QStringLiteral("45"));
        page.patientNumberField()->setText(QStringLiteral("M0001"));
        const QString picture = station_->folder.filePath(QStringLiteral("picture.jpg"));
        // A 320×240 solid image, saved once in the station folder and imported into both slots 1
        // and 2.
        QImage image(320, 240, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        image.save(picture);
        form_->stripAndSlots().importIntoSlot(1, picture);
        form_->stripAndSlots().importIntoSlot(2, picture);
        // Kept now because a successful print opens the next examination, after which record_ no
        // longer points at this one.
        examinationFolder_ = record_->examination().imageFolder;
        return record_->examination().id;
    }

    // Messages during preview are not failures here but are logged as warnings; returns null when
    // no window opened, which the tests check with QVERIFY.
    ReportWindow* openPreview()
    {
        const QStringList shown = messagesDuring([this] { form_->printCommands().preview(); });
        if (!shown.isEmpty())
            qWarning() << shown;
        return form_->printCommands().reportWindow();
    }

    QVariant column(int id, const char* name)
    {
        // Column names cannot be bound, so the name is put into the SQL text and only the id is
        // bound.
        Statement query(*station_->connection, QStringLiteral("select %1 from patient where id = :id").arg(QLatin1String(name)));
        query.bind(QStringLiteral(":id"), id).exec();
        // With no matching row the result is an invalid QVariant, whose toInt is 0 and toBool
        // false.
        return query.next() ? query.value(0) : QVariant();
    }

    // station_ holds the params, paths, login and connection every other member is built over.
    std::unique_ptr<test::MainWindowStation> station_;
    // Handed to the form by reference through the shell context, so it must live as long as the
    // form.
    TestSession session_;
    std::unique_ptr<CaptureDeviceLayer> capture_;
    std::unique_ptr<Tmainform> form_;
    std::unique_ptr<ExaminationRecord> record_;
    // Shared with every FakePrinter the form creates.
    PrinterLog printer_;
    QString examinationFolder_;
};

QTEST_MAIN(PrintWorkflowTest)
#include "PrintWorkflowTest.moc"
