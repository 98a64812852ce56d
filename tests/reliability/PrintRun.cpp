/*
 * Prints one examination's report again and again through the print workflow until killed.
 * Afterwards it compares the database's print count with the jobs the CUPS default queue took. The
 * loop inserts a fresh row and journals its id and number as the first line, then journals
 * "printed" after each print. The check waits up to 20 seconds for unfinished jobs, then settles
 * the station's own print journal as the next start would. It requires the row's print count to
 * equal the completed jobs whose title contains the examination number.
 */
#include "CrashRuns.h"
#include "DriverStation.h"
#include "Journal.h"

#include "core/Error.h"
#include "output/PrintTestDoubles.h"
#include "output/layout/BuiltInLayout.h"
#include "output/layout/ReportPreparer.h"
#include "output/print/CupsPrintServer.h"
#include "output/print/PrintAction.h"
#include "output/print/PrintJournal.h"
#include "record/ExaminationProcedures.h"
#include "record/PatientTable.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QThread>
#include <cstdio>
#include <cups/cups.h>

namespace rezori::reliability {

namespace {

// The jobs of the queue whose title names the examination number, and how
// many of them are still to print.
struct QueueJobs {
    // Jobs the server reports as completed.
    int completed = 0;
    // Jobs in a state before stopped (pending, held or processing). Stopped, canceled and aborted
    // jobs count in neither field.
    int unfinished = 0;
};

QueueJobs jobsFor(const QString& queue, const QString& number)
{
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs(&jobs, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    QueueJobs found;
    // The number is matched with a space on each side, so number 12 is not found inside a title
    // holding 123.
    const QByteArray marker = (QLatin1Char(' ') + number + QLatin1Char(' ')).toUtf8();
    for (int j = 0; j < count; ++j) {
        // A job without a title is skipped.
        if (!jobs[j].title || !QByteArray(jobs[j].title).contains(marker))
            continue;
        if (jobs[j].state == IPP_JSTATE_COMPLETED)
            ++found.completed;
        else if (jobs[j].state < IPP_JSTATE_STOPPED)
            ++found.unfinished;
    }
    // The job array from cupsGetJobs is freed with the count it returned.
    cupsFreeJobs(count, jobs);
    return found;
}

// The station's journal of handed jobs, beside the run's journal.
QString printJournalFile(const QString& journalFile)
{
    return journalFile + QStringLiteral(".print-jobs.json");
}

}  // namespace

void loopPrints(const QString& database, const QString& folder, const QString& journalFile)
{
    DriverStation station(database, folder, QStringLiteral("超声一室"), QStringLiteral("张医生"));
    NewExaminationRow row;
    // The number joins the journal's file name with the current time in milliseconds, so each run
    // gets its own number even when the journal name repeats.
    row.csid = QStringLiteral("print-") + QFileInfo(journalFile).fileName() + QLatin1Char('-')
        + QString::number(QDateTime::currentMSecsSinceEpoch());
    row.name = QStringLiteral("王五");
    row.workRoomName = station.room();
    row.examinationDate = QDateTime::currentDateTime();
    const int id = PatientTable(station.connection()).insert(row);
    Journal journal(journalFile);
    // The check reads the id and number from this first line. Every later line stands for one
    // finished print.
    journal.append(QStringLiteral("row %1 %2").arg(id).arg(row.csid));

    // The report is laid out once, from the built-in layout and default fields, and reused for
    // every print.
    const PreparedReport report = prepareReport(builtInLayout(), ReportFields());
    PrintJob job;
    job.marks = {id, row.csid, QStringLiteral("阴性"), std::nullopt, std::nullopt};
    job.examinationFolder = QDir(folder).filePath(QStringLiteral("images"));
    job.folders.id = id;
    QDir().mkpath(job.examinationFolder);
    QtReportPrinter printer;
    test::FakeHospital hospital;
    test::RecordedQuestions questions;
    TLoginQX login;
    login.B_PrinttoPaper = true;
    // The station's print journal lives in its own file beside the run's journal, and checkPrints
    // reopens it from there.
    PrintJournal handed(printJournalFile(journalFile));
    PrintEnvironment environment {
        station.connection(), station.procedures(), printer, hospital, questions, station.params(), login};
    // Attaching the journal lets the workflow record the jobs it hands over, which checkPrints
    // settles later.
    environment.journal = &handed;
    for (;;) {
        const PrintOutcome outcome = printReportJob(report, job, environment).outcome;
        // Any outcome other than Printed ends the loop, carrying the messages the questions were
        // told.
        if (outcome != PrintOutcome::Printed)
            throw Error(ErrorCode::Database, QStringLiteral("not printed: ") + questions.told.join(QLatin1Char('|')));
        journal.append(QStringLiteral("printed"));
    }
}

bool checkPrints(const QString& database, const QString& journalFile)
{
    const QStringList lines = Journal::read(journalFile);
    // An empty journal means the kill came before the row was made, so there is nothing to count
    // and the check passes.
    if (lines.isEmpty()) {
        std::printf("prints: killed before the row was made\n");
        return true;
    }
    const int id = lines.first().section(QLatin1Char(' '), 1, 1).toInt();
    const QString number = lines.first().section(QLatin1Char(' '), 2);
    const QString queue = QString::fromUtf8(cupsGetDefault());
    // A job the station handed over before it died still prints.
    QueueJobs jobs = jobsFor(queue, number);
    // The queue is polled every 200 ms until no job is unfinished or 20 seconds pass. Jobs still
    // unfinished after that are only reported.
    for (QDeadlineTimer deadline(20000); jobs.unfinished > 0 && !deadline.hasExpired(); jobs = jobsFor(queue, number))
        QThread::msleep(200);
    const Connection connection(databaseLink(database), QStringLiteral("reliability-check"));
    // What the station's next start does: count the jobs it handed over that came out.
    PrintJournal handed(printJournalFile(journalFile));
    CupsPrintServer server;
    const std::unique_ptr<ServerProcedures> procedures = examinationProcedures(connection);
    // Settling counts jobs the station handed over but did not count before it died. It runs
    // before printedCount is read, so those prints are included.
    const JournalSettlement settled = settlePrintJournal(handed, &server, connection, *procedures);
    if (settled.counted > 0)
        std::printf("prints: %d counted at the next start\n", settled.counted);
    const int counted = PatientTable(connection).printedCount(id);
    // The journal's size minus one leaves out the row line. One row line and four "printed" lines
    // give 4 finished.
    std::printf("prints: %lld finished, %d counted, %d printed by the printer, %d still queued\n",
        qlonglong(lines.size() - 1), counted, jobs.completed, jobs.unfinished);
    // Finished prints from the journal are only reported. The verdict compares the database count
    // with the completed jobs, so a print the printer took before the kill still passes once it is
    // counted.
    if (counted != jobs.completed) {
        std::printf(
            "FAULT prints: the count %d differs from the %d prints the printer took\n", counted, jobs.completed);
        return false;
    }
    return true;
}

}  // namespace rezori::reliability
