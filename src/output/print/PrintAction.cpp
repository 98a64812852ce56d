/*
 * Prints or uploads a prepared report and does the work that follows a counted print.
 * printReportJob checks the right to print and the planned queue, journals the job under a unique
 * title, hands it to the printer, then finds it on the server by that title and follows it. Only a
 * completed job, or a hand-over with no queue to follow, reaches finishPrintedReport.
 * finishPrintedReport counts the print, clears the journal entry, writes the page picture,
 * announces the folders and returns the report to the configured systems. uploadReport does the
 * last three without counting. Failures are logged under kLogTitle and told through
 * PrintQuestions.
 */
#include "output/print/PrintAction.h"

#include "core/Error.h"
#include "core/log/DailyLog.h"
#include "output/layout/ReportPrinter.h"
#include "output/print/PrintChecks.h"
#include "output/print/PrintJobWatcher.h"
#include "output/print/PrintServer.h"
#include "output/print/PrintKeys.h"
#include "output/print/PrintedPagePicture.h"
#include "record/PatientTable.h"
#include "record/RecordKeys.h"

#include <QUuid>

namespace rezori {

namespace {

const QString kLogTitle = QStringLiteral("打印预览");

struct ReturnName {
    HospitalSystems::Return what;
    const char* name;
};
constexpr ReturnName kReturnNames[] = {
    {HospitalSystems::Return::HealthCheck, "体检系统"},
    {HospitalSystems::Return::His, "HIS系统"},
    {HospitalSystems::Return::ReportFinished, "HIS报告完成状态"},
};

// Returns an empty string for a target that kReturnNames does not list.
QString returnName(HospitalSystems::Return what)
{
    for (const ReturnName& entry : kReturnNames) {
        if (entry.what == what)
            return QString::fromUtf8(entry.name);
    }
    return {};
}

// Returns the report to one system; a failure is logged and told, and what
// was printed stands.
bool returnReport(const PrintJob& job, const PrintEnvironment& environment, HospitalSystems::Return what)
{
    const std::optional<QString> failure = environment.hospital.send(what, job.marks.id, job.marks.number);
    if (!failure)
        return true;
    const QString text = QStringLiteral("报告上传到") + returnName(what) + QStringLiteral("失败: ") + *failure;
    WriteLog(kLogTitle, text);
    environment.questions.tell(QStringLiteral("上传报告"), text, PrintQuestions::Icon::Warning);
    return false;
}

void writePicture(const PreparedReport& report, const QString& folder, const PrintEnvironment& environment)
{
    // Problems writing the picture are only told as warnings; callers go on regardless.
    writePrintedPagePicture(report, folder, [&](const QString& message) {
        environment.questions.tell(QStringLiteral("生成报告图像"), message, PrintQuestions::Icon::Warning);
    });
}

void announceFolders(const PrintJob& job, const PrintEnvironment& environment)
{
    // Each announcement goes to the daily log under its own title. The FTP message is added only
    // when the UseFtp parameter is on.
    for (const QString& message : folderAnnouncements(job.folders, readBool(environment.params, keys::UseFtp)))
        WriteLog(QStringLiteral("文件传输"), message);
}

void tellFailure(const PrintEnvironment& environment, const QString& text)
{
    WriteLog(kLogTitle, text);
    environment.questions.tell(QStringLiteral("打印"), text, PrintQuestions::Icon::Error);
}

enum class QueueChoice { Print, ChooseAnother, Cancel };

// A queue that would hold or refuse the job is told, with the choice of
// another printer (through the printer dialog) or none.
QueueChoice checkQueue(PrintServer& server, const QString& name, PrintQuestions& questions)
{
    // No planned queue name means there is nothing to ask the server about, so printing goes on.
    if (name.isEmpty())
        return QueueChoice::Print;
    const PrintServer::Queue queue = server.queue(name);
    if (!queue.found || (!queue.stopped && queue.accepting))
        return QueueChoice::Print;  // a queue that is not there is the printer's to report
    QString text = QStringLiteral("打印机 ") + name
        + (queue.accepting ? QStringLiteral(" 已停止，打印任务会在队列中等待") : QStringLiteral(" 拒绝接受打印任务"));
    if (!queue.reason.isEmpty())
        text += QStringLiteral("（") + queue.reason + QStringLiteral("）");
    WriteLog(kLogTitle, text);
    text += QStringLiteral("。\n\n是否选择其他打印机?\n是，选择其他打印机；否，取消打印。");
    // ask() is called with noByDefault false, so Yes is the default and reopens the choice of
    // printer; No cancels.
    return questions.ask(QStringLiteral("打印"), text, false) ? QueueChoice::ChooseAnother : QueueChoice::Cancel;
}

QString notCompletedText(const QString& queue, PrintServer::JobState state)
{
    // Any state other than aborted or cancelled is reported as the job not being found on the
    // server.
    const QString what = state == PrintServer::JobState::Aborted ? QStringLiteral("打印任务被中止")
        : state == PrintServer::JobState::Cancelled             ? QStringLiteral("打印任务被取消")
                                                                : QStringLiteral("打印服务器上找不到打印任务");
    return what + QStringLiteral("，报告没有打印出来，不计入打印次数。\n打印机: ") + queue;
}

}  // namespace

PrintResult printReportJob(const PreparedReport& report, const PrintJob& job, const PrintEnvironment& environment)
{
    if (!checkPrintRight(environment.login, environment.questions))
        return {PrintOutcome::Refused};

    PrintRequest request;
    request.printerName = QStringLiteral("Default");
    request.showDialog = readBool(environment.params, keys::ShowPrintDialog);
    // The title joins the examination number with 12 characters of a fresh UUID, so findJob can
    // pick out this job among other prints of the same examination.
    request.jobTitle = QStringLiteral("超声报告 %1 %2").arg(job.marks.number, QUuid::createUuid().toString(QUuid::Id128).left(12));
    const std::shared_ptr<PrintServer> server = environment.printer.server();
    if (server) {
        // Without a server, no queue check is made and printing goes straight on.
        switch (checkQueue(*server, environment.printer.plannedQueue(request), environment.questions)) {
        case QueueChoice::Print:
            break;
        case QueueChoice::ChooseAnother:
            // The printer dialog then lets the user pick another printer for this job.
            request.showDialog = true;
            break;
        case QueueChoice::Cancel:
            WriteLog(kLogTitle, QStringLiteral("打印已取消"));
            return {PrintOutcome::NotPrinted};
        }
    }
    WriteLog(kLogTitle, QStringLiteral("打印到纸张"));
    WriteLog(kLogTitle, QStringLiteral("默认的打印机:Default;打印份数1;打印所有页:是;PrintOptions.Collate := True"));
    // Journaled before it is handed over: a stop at any point after leaves
    // the job for the next start to count.
    JournaledJob journaled {request.jobTitle, environment.printer.plannedQueue(request), 0, job.marks};
    // Called on every NotPrinted path after the entry was put, so a later start does not count a
    // job that never printed. The Waiting path keeps the entry.
    auto forget = [&] {
        if (environment.journal)
            environment.journal->remove(request.jobTitle);
    };
    if (environment.journal)
        environment.journal->put(journaled);
    // An empty error message after a failed print is taken as the user cancelling: it is logged
    // only, not told.
    if (!environment.printer.print(report, request)) {
        forget();
        const QString why = environment.printer.errorMessage();
        WriteLog(kLogTitle, why.isEmpty() ? QStringLiteral("打印已取消") : QStringLiteral("打印失败: ") + why);
        if (!why.isEmpty())
            tellFailure(environment, QStringLiteral("打印失败: ") + why);
        return {PrintOutcome::NotPrinted};
    }
    WriteLog(kLogTitle, QStringLiteral("打印任务已提交到的打印机"));

    const QString queue = environment.printer.handedQueue();
    // With no server, or no queue the job went to, the hand-over itself counts as printed.
    if (server && !queue.isEmpty()) {
        const int id = server->findJob(queue, request.jobTitle);
        // 0 means no job with this title is listed on the queue, so the queue did not take the
        // job.
        if (id == 0) {
            forget();
            tellFailure(environment, QStringLiteral("打印机没有接受打印任务: ") + queue);
            return {PrintOutcome::NotPrinted};
        }
        // put() replaces the entry with the same title, now with queue and job id, so a later
        // start can ask for the job by id.
        if (environment.journal) {
            journaled.queue = queue;
            journaled.jobId = id;
            environment.journal->put(journaled);
        }
        auto watcher = std::make_unique<PrintJobWatcher>(server, queue, id, environment.askEvery);
        // Blocks for at most followFor while keeping events flowing. The state it returns may not
        // be final.
        const PrintServer::JobState state = watcher->waitFor(environment.followFor);
        if (!isFinal(state)) {
            // The queue is asked again so the message can show why the job is waiting.
            const QString reason = server->queue(queue).reason;
            const QString text = QStringLiteral("打印任务在队列中等待") + (reason.isEmpty() ? QString() : QStringLiteral("：") + reason)
                + QStringLiteral("\n打印机: ") + queue + QStringLiteral("\n任务完成后才计入打印次数。");
            WriteLog(kLogTitle, text);
            environment.questions.tell(QStringLiteral("打印"), text, PrintQuestions::Icon::Warning);
            // The watcher and title go back to the caller, who finishes the print once the watcher
            // reports completion. The journal entry stays in case the station restarts.
            return {PrintOutcome::Waiting, std::move(watcher), request.jobTitle};
        }
        if (state != PrintServer::JobState::Completed) {
            forget();
            tellFailure(environment, notCompletedText(queue, state));
            return {PrintOutcome::NotPrinted};
        }
        WriteLog(kLogTitle, QStringLiteral("打印任务已完成: ") + queue);
    }
    // Reached after a completed job, or after a hand-over with nothing to follow.
    finishPrintedReport(report, job, environment, request.jobTitle);
    return {PrintOutcome::Printed};
}

bool finishPrintedReport(
    const PreparedReport& report, const PrintJob& job, const PrintEnvironment& environment, const QString& title)
{
    bool counted = false;
    try {
        // The printed count before counting is stored first. A restart can then compare counts: an
        // unchanged count means recordPrinted did not go through.
        if (environment.journal && !title.isEmpty())
            environment.journal->markCounting(title, PatientTable(environment.main).printedCount(job.marks.id));
        recordPrinted(environment.main, environment.procedures, job.marks);
        counted = true;
    } catch (const Error& e) {
        const QString text = QStringLiteral("报告已打印，但打印次数和报告状态没有写入数据库: ") + e.message();
        WriteLog(kLogTitle, text);
        environment.questions.tell(QStringLiteral("打印"), text, PrintQuestions::Icon::Error);
    }
    if (counted && environment.journal && !title.isEmpty()) {
        try {
            // A failure here is only logged. The entry then stays, and its countBefore lets the
            // next start see that the print was already counted.
            environment.journal->remove(title);
        } catch (const Error& e) {
            WriteLog(kLogTitle, e.message());
        }
    }
    // The picture, announcements and returns follow whether or not counting succeeded.
    writePicture(report,
        printedPageFolder(job.examinationFolder, readBool(environment.params, keys::UseOutImageFolder)), environment);
    announceFolders(job, environment);

    // Each configured return runs on its own: one failing does not stop the next, and none changes
    // the result.
    if (readBool(environment.params, keys::ReturnToHealthCheck))
        returnReport(job, environment, HospitalSystems::Return::HealthCheck);
    if (readBool(environment.params, keys::ReturnToHis))
        returnReport(job, environment, HospitalSystems::Return::His);
    if (readBool(environment.params, keys::ReportFinishedToHis))
        returnReport(job, environment, HospitalSystems::Return::ReportFinished);
    return counted;
}

bool uploadReport(const PreparedReport& report, const PrintJob& job, const PrintEnvironment& environment,
    HospitalSystems::Return target)
{
    // A refused return stops here, before the picture and the row change; the user has already
    // been told why.
    if (!returnReport(job, environment, target))
        return false;
    writePicture(report, job.examinationFolder, environment);
    announceFolders(job, environment);
    // The system took the report, so a failure to mark the row is told but the result stays true.
    try {
        PatientTable(environment.main).markReportFinished(job.marks.id);
    } catch (const Error& e) {
        WriteLog(kLogTitle, e.message());
        environment.questions.tell(QStringLiteral("上传报告"), e.message(), PrintQuestions::Icon::Error);
    }
    return true;
}

}  // namespace rezori
