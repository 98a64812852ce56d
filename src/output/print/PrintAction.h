#pragma once

#include "output/layout/PreparedReport.h"
#include "output/print/FolderAnnouncement.h"
#include "output/print/HospitalSystems.h"
#include "output/print/PrintJobWatcher.h"
#include "output/print/PrintJournal.h"
#include "output/print/PrintedRow.h"

#include <chrono>

namespace rezori {


class Connection;
class PrintQuestions;
class ReportPrinter;
class ServerProcedures;
class TSystemParams;
struct TLoginQX;

// What printing a report works with.
struct PrintEnvironment {
    const Connection& main;
    ServerProcedures& procedures;
    ReportPrinter& printer;
    HospitalSystems& hospital;
    PrintQuestions& questions;
    TSystemParams& params;
    const TLoginQX& login;
    // How long printing follows a job handed to a queue before it leaves it
    // to a watcher, and how often it asks.
    std::chrono::milliseconds followFor = std::chrono::seconds(15);
    std::chrono::milliseconds askEvery = std::chrono::milliseconds(500);
    // The station's journal of jobs handed over and not yet counted; none in
    // runs that keep no station folder.
    PrintJournal* journal = nullptr;
};

// The examination a prepared report prints.
struct PrintJob {
    PrintedMarks marks;
    AnnouncedFolders folders;
    QString examinationFolder;  // local
};

enum class PrintOutcome {
    Printed,  // the job came out of the printer, or the PDF file was written
    Waiting,  // the job waits in its queue; PrintResult::waiting follows it
    Refused,  // no right to print
    NotPrinted,  // cancelled, the queue refused it, or the job failed, was cancelled or aborted
};

struct PrintResult {
    PrintOutcome outcome = PrintOutcome::NotPrinted;
    // With Waiting: the job, for finishPrintedReport once it ended completed,
    // and its title in the journal.
    std::unique_ptr<PrintJobWatcher> waiting;
    QString title;
};

// "打印": prints the report on the default printer (or the one chosen in the
// printer dialog when "showprintdialog" is on). A queue that is stopped or
// refuses jobs is told first, with the choice of another printer. A job
// handed to a queue is followed until the server reports it completed; only
// then is it finished (finishPrintedReport). A job still waiting when the
// following ends is told and left to the returned watcher; a cancelled or
// aborted one is told and not counted. A PDF file counts once written.
PrintResult printReportJob(const PreparedReport& report, const PrintJob& job, const PrintEnvironment& environment);

// What a printed report leaves: the print counted and the row marked in one
// transaction, "PrtFmt.jpg", the examination's folders announced, and the
// report returned to the hospital's systems as configured. A failure is told
// and logged; the print stands. True when the print was counted; only then
// is the job `title` taken out of the journal.
bool finishPrintedReport(const PreparedReport& report, const PrintJob& job, const PrintEnvironment& environment,
    const QString& title = {});

// "上传到 体检 系统" / "上传到 HIS 系统": returns the report to that system,
// writes "PrtFmt.jpg" into the examination folder, announces the folders and
// marks the row finished without counting a print. True when the system took
// the report; otherwise the user has been told why.
bool uploadReport(const PreparedReport& report, const PrintJob& job, const PrintEnvironment& environment,
    HospitalSystems::Return target);

}  // namespace rezori
