#include "output/print/PrintAction.h"

#include "core/Error.h"
#include "core/log/DailyLog.h"
#include "output/layout/ReportPrinter.h"
#include "output/print/PrintChecks.h"
#include "output/print/PrintKeys.h"
#include "output/print/PrintedPagePicture.h"
#include "record/PatientTable.h"
#include "record/RecordKeys.h"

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
    writePrintedPagePicture(report, folder, [&](const QString& message) {
        environment.questions.tell(QStringLiteral("生成报告图像"), message, PrintQuestions::Icon::Warning);
    });
}

void announceFolders(const PrintJob& job, const PrintEnvironment& environment)
{
    for (const QString& message : folderAnnouncements(job.folders, readBool(environment.params, keys::UseFtp)))
        WriteLog(QStringLiteral("文件传输"), message);
}

}  // namespace

PrintOutcome printReportJob(const PreparedReport& report, const PrintJob& job, const PrintEnvironment& environment)
{
    if (!checkPrintRight(environment.login, environment.questions))
        return PrintOutcome::Refused;

    PrintRequest request;
    request.printerName = QStringLiteral("Default");
    request.showDialog = readBool(environment.params, keys::ShowPrintDialog);
    WriteLog(kLogTitle, QStringLiteral("打印到纸张"));
    WriteLog(kLogTitle, QStringLiteral("默认的打印机:Default;打印份数1;打印所有页:是;PrintOptions.Collate := True"));
    if (!environment.printer.print(report, request)) {
        const QString why = environment.printer.errorMessage();
        WriteLog(kLogTitle, why.isEmpty() ? QStringLiteral("打印已取消") : QStringLiteral("打印失败: ") + why);
        if (!why.isEmpty())
            environment.questions.tell(QStringLiteral("打印"), QStringLiteral("打印失败: ") + why, PrintQuestions::Icon::Error);
        return PrintOutcome::NotPrinted;
    }
    WriteLog(kLogTitle, QStringLiteral("打印任务已提交到的打印机"));

    try {
        recordPrinted(environment.main, environment.procedures, job.marks);
    } catch (const Error& e) {
        const QString text = QStringLiteral("报告已打印，但打印次数和报告状态没有写入数据库: ") + e.message();
        WriteLog(kLogTitle, text);
        environment.questions.tell(QStringLiteral("打印"), text, PrintQuestions::Icon::Error);
    }
    writePicture(report,
        printedPageFolder(job.examinationFolder, readBool(environment.params, keys::UseOutImageFolder)), environment);
    announceFolders(job, environment);

    if (readBool(environment.params, keys::ReturnToHealthCheck))
        returnReport(job, environment, HospitalSystems::Return::HealthCheck);
    if (readBool(environment.params, keys::ReturnToHis))
        returnReport(job, environment, HospitalSystems::Return::His);
    if (readBool(environment.params, keys::ReportFinishedToHis))
        returnReport(job, environment, HospitalSystems::Return::ReportFinished);
    return PrintOutcome::Printed;
}

bool uploadReport(const PreparedReport& report, const PrintJob& job, const PrintEnvironment& environment,
    HospitalSystems::Return target)
{
    if (!returnReport(job, environment, target))
        return false;
    writePicture(report, job.examinationFolder, environment);
    announceFolders(job, environment);
    try {
        PatientTable(environment.main).markReportFinished(job.marks.id);
    } catch (const Error& e) {
        WriteLog(kLogTitle, e.message());
        environment.questions.tell(QStringLiteral("上传报告"), e.message(), PrintQuestions::Icon::Error);
    }
    return true;
}

}  // namespace rezori
