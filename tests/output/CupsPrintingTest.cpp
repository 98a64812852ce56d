/*
 * Drives the report printer and the CUPS print server wrapper against a live CUPS scheduler named
 * by REZORI_TEST_CUPS_SERVER, and skips every test when that variable is empty. The fixture
 * creates one queue per test and prints the built-in report on it through QtReportPrinter. It then
 * finds the job by its title and lets PrintJobWatcher follow that job's state while lpadmin,
 * cupsdisable, cupsenable, cupsreject and cancel change the queue from outside. SetUp points
 * libcups at the server before any command runs, and TearDown removes the jobs and the queue.
 */
#include "output/layout/BuiltInLayout.h"
#include "output/layout/ReportPreparer.h"
#include "output/layout/ReportPrinter.h"
#include "output/print/CupsPrintServer.h"
#include "output/print/PrintJobWatcher.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QUuid>
#include <cups/cups.h>
#include <gtest/gtest.h>

#include <optional>

namespace rezori {
namespace {

using namespace std::chrono_literals;
using State = PrintServer::JobState;

// Printing on a real CUPS scheduler (scripts/cups-test-server.sh): what the
// server says of a queue and of the jobs the report printer hands it. Each
// test has a raw queue of its own, so tests that stop a queue can run beside
// the others.
class CupsPrintingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server = qEnvironmentVariable("REZORI_TEST_CUPS_SERVER");
        if (server.isEmpty())
            GTEST_SKIP() << "no CUPS test server (scripts/cups-test-server.sh)";
        qputenv("CUPS_SERVER", server.toUtf8());
        cupsSetServer(nullptr);  // libcups reads CUPS_SERVER again
        // The queue is named after the test, so each test gets its own queue, e.g.
        // rezori-TellsAStoppedOrRefusingQueue.
        queueName = QStringLiteral("rezori-")
                    + QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
        ASSERT_TRUE(command("lpadmin", {QStringLiteral("-p"), queueName, QStringLiteral("-E"), QStringLiteral("-v"),
            QStringLiteral("file:///dev/null")}));
    }

    void TearDown() override
    {
        // A skipped test created no queue, so there is nothing to remove.
        if (server.isEmpty())
            return;
        // Jobs are cancelled before the queue is deleted; both results are ignored, so cleanup
        // cannot fail the test.
        command("cancel", {QStringLiteral("-a"), queueName});
        command("lpadmin", {QStringLiteral("-x"), queueName});
    }

    // A CUPS command on the test server.
    bool command(const char* program, const QStringList& arguments)
    {
        QProcess process;
        process.start(QString::fromLatin1(program), arguments);
        // Success needs all three: finishing within 10 seconds, a normal exit and exit code 0. A
        // hang or a crash counts as failure.
        return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    // Prints the built-in report on the queue; the job's id, 0 when none was found.
    int printReport()
    {
        PrintRequest request;
        request.printerName = queueName;
        // A fresh UUID in the title (32 hex digits from Id128) lets findJob pick this print's job
        // out of any others on the queue.
        request.jobTitle = QStringLiteral("超声报告 cs-1 ") + QUuid::createUuid().toString(QUuid::Id128);
        QtReportPrinter printer;
        if (!printer.print(prepareReport(builtInLayout(), ReportFields()), request)) {
            ADD_FAILURE() << qPrintable(printer.errorMessage());
            return 0;
        }
        // The printer must hand the job to the queue it was asked for.
        EXPECT_EQ(printer.handedQueue(), queueName);
        return cups->findJob(queueName, request.jobTitle);
    }

    QString queueName;
    QString server;
    // Held through a shared pointer so the same server object can be passed to each
    // PrintJobWatcher.
    std::shared_ptr<CupsPrintServer> cups = std::make_shared<CupsPrintServer>();
};

TEST_F(CupsPrintingTest, TellsAStoppedOrRefusingQueue)
{
    PrintServer::Queue queue = cups->queue(queueName);
    EXPECT_TRUE(queue.found);
    EXPECT_FALSE(queue.stopped);
    EXPECT_TRUE(queue.accepting);

    // Disabling stops the queue but leaves it accepting, and the reason given with -r is what
    // queue() reports.
    ASSERT_TRUE(command("cupsdisable", {QStringLiteral("-r"), QStringLiteral("纸张用完"), queueName}));
    queue = cups->queue(queueName);
    EXPECT_TRUE(queue.stopped);
    EXPECT_TRUE(queue.accepting);
    EXPECT_EQ(queue.reason, QStringLiteral("纸张用完"));

    // cupsreject turns off accepting, and a name with no queue behind it reports found as false.
    ASSERT_TRUE(command("cupsreject", {queueName}));
    EXPECT_FALSE(cups->queue(queueName).accepting);
    EXPECT_FALSE(cups->queue(QStringLiteral("没有这个队列")).found);
}

TEST_F(CupsPrintingTest, AJobCompletesOnAnEnabledQueue)
{
    const int job = printReport();
    ASSERT_GT(job, 0);
    PrintJobWatcher watcher(cups, queueName, job, 100ms);
    EXPECT_EQ(watcher.waitFor(30s), State::Completed);
}

TEST_F(CupsPrintingTest, AJobOnAStoppedQueueWaitsUntilTheQueueIsEnabled)
{
    ASSERT_TRUE(command("cupsdisable", {queueName}));
    const int job = printReport();
    ASSERT_GT(job, 0);
    PrintJobWatcher watcher(cups, queueName, job, 100ms);
    // On a stopped queue the job cannot finish, so after 1.5 s its state must not be final.
    const State waiting = watcher.waitFor(1500ms);
    EXPECT_FALSE(isFinal(waiting)) << static_cast<int>(waiting);

    std::optional<bool> ended;
    // The handler is connected before follow() and before the queue is enabled, so the job's end
    // cannot be signalled before anyone listens.
    QObject::connect(&watcher, &PrintJobWatcher::ended, [&](bool completed) { ended = completed; });
    watcher.follow();
    ASSERT_TRUE(command("cupsenable", {queueName}));
    QDeadlineTimer deadline(30s);
    // Events are processed in waits of up to 50 ms until the signal arrives or 30 s pass; on
    // timeout ended stays empty and the check fails.
    while (!ended && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(ended, std::optional<bool>(true));
}

TEST_F(CupsPrintingTest, ACancelledJobIsNotCompleted)
{
    // The queue is disabled first so the job cannot complete before it is cancelled. cancel takes
    // the queue-id form, e.g. rezori-ACancelledJobIsNotCompleted-12.
    ASSERT_TRUE(command("cupsdisable", {queueName}));
    const int job = printReport();
    ASSERT_GT(job, 0);
    ASSERT_TRUE(command("cancel", {queueName + u'-' + QString::number(job)}));
    PrintJobWatcher watcher(cups, queueName, job, 100ms);
    EXPECT_EQ(watcher.waitFor(10s), State::Cancelled);
}

}  // namespace
}  // namespace rezori
