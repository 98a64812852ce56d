/*
 * Loads the open examination's stored row, fills its layout and prepares the report pages, keeping
 * the layout, fields and job so later calls can prepare again or write back to the same row.
 * prepare must run first, because setFontSize, exFields, storeMarker, storeExField and
 * returnOnPreview rely on what it stored. A fee-check setting holds printAllowed_ off until
 * feeCheckAnswered allows it, and print checks that flag before sending the prepared pages.
 */
#include "workflow/print/PrintPreparation.h"

#include "core/Error.h"
#include "core/config/SystemParams.h"
#include "core/database/SavePath.h"
#include "core/log/DailyLog.h"
#include "core/station/CaseInsensitivePath.h"
#include "core/station/PathMap.h"
#include "output/layout/Fr3Reader.h"
#include "output/layout/ReportPreparer.h"
#include "output/print/PrintChecks.h"
#include "output/print/PrintKeys.h"
#include "output/print/ReportFilling.h"
#include "record/ExaminationRecord.h"
#include "record/PatientFields.h"
#include "record/PatientTable.h"

namespace rezori {

namespace {

const QString kLogTitle = QStringLiteral("打印预览");

struct ExFieldKeys {
    ConfigKey used;
    ConfigKey caption;
    const char* defaultCaption;
};

// The index in this table is the field number passed to PatientTable; a caption falls back to the
// default when its setting is empty.
constexpr ExFieldKeys kExFields[] = {
    {keys::UseExField0, keys::ExField0Caption, "临床符合"},
    {keys::UseExField1, keys::ExField1Caption, "扩展"},
};

// The systems a report goes to as soon as it is previewed, each when its
// port and its return on preview are on.
struct ReturnOnPreview {
    ConfigKey port;
    ConfigKey onPreview;
    HospitalSystems::Return target;
};

constexpr ReturnOnPreview kReturnsOnPreview[] = {
    {keys::ReturnToHis, keys::ReturnToHisOnPreview, HospitalSystems::Return::His},
    {keys::ReturnToHealthCheck, keys::ReturnToHealthCheckOnPreview, HospitalSystems::Return::HealthCheck},
};

}  // namespace

PrintPreparation::PrintPreparation(TSystemParams& params, QString programDirectory)
    : params_(params), programDirectory_(std::move(programDirectory))
{
}

bool PrintPreparation::prepare(const ExaminationRecord& record, PrintQuestions& questions)
{
    const RecordEnvironment& environment = record.environment();
    const OpenExamination& examination = record.examination();
    try {
        const std::optional<QSqlRecord> row = PatientTable(environment.main).loadById(examination.id);
        if (!row) {
            questions.tell(kLogTitle, QStringLiteral("病例已不存在，无法打印!"), PrintQuestions::Icon::Error);
            return false;
        }
        WriteLog(kLogTitle, QStringLiteral("打印预览:pid=%1 name=%2")
                                .arg(examination.id)
                                .arg(row->value(QStringLiteral("name")).toString()));
        // Plain concatenation, so programDirectory_ must end in a separator: "/opt/app/" gives
        // "/opt/app/reportformat".
        const QString formats = programDirectory_ + QStringLiteral("reportformat");
        const QString format = row->value(QStringLiteral("rep_format")).toString();
        // An empty rep_format passes an empty path to loadLayout instead of searching the format
        // folder.
        layout_ = loadLayout(format.isEmpty() ? QString() : findCaseInsensitive(formats, format));

        ReportFilling filling = ReportFilling::fromSettings(params_);
        // The logo setting holds a stored path, which is mapped to this station's local form.
        if (!filling.logoFile.isEmpty())
            filling.logoFile = environment.paths.toLocal(filling.logoFile);
        filling.examinationFolder = examination.imageFolder;
        fillReportLayout(layout_, filling);
        fields_ = examinationFields(*row);
        hisItem_ = row->value(QStringLiteral("HisItemId")).toString();
        const TSavePath& save = environment.savePath;
        // Reset first so that no mark or folder from the previously prepared examination survives.
        job_ = {};
        job_.marks.id = examination.id;
        job_.marks.number = examination.number;
        job_.folders = {examination.id, save.localImageRoot, save.serverImageRoot, examination.imageSubPath,
            save.localRecordingRoot, save.serverRecordingRoot, examination.recordingSubPath};
        job_.examinationFolder = examination.imageFolder;
        exportName_ = reportExportName(*row);
        prepared_ = prepareReport(layout_, fields_);
    } catch (const Error& e) {
        WriteLog(kLogTitle, e.message());
        questions.tell(kLogTitle, e.message(), PrintQuestions::Icon::Error);
        return false;
    }
    // Reached only after a successful preparation; with the gate on, printing stays refused until
    // feeCheckAnswered(true).
    printAllowed_ = !feeGate();
    return true;
}

void PrintPreparation::setFontSize(int points)
{
    layout_.setFontSize(QStringLiteral("MemoSJ"), points);
    // Prepares again from the stored layout and fields, so any edit made through report() is
    // replaced.
    prepared_ = prepareReport(layout_, fields_);
}

bool PrintPreparation::lacksRequestItems() const
{
    return hisItem_.isEmpty() || hisItem_ == QLatin1String("0");
}

std::vector<ShownExField> PrintPreparation::exFields(const Connection& main) const
{
    std::vector<ShownExField> shown;
    // Only fields 0 and 1 exist, and each is skipped when its use setting is off.
    for (int field = 0; field < 2; ++field) {
        const ExFieldKeys& ex = kExFields[field];
        if (!readBool(params_, ex.used))
            continue;
        ShownExField entry{field, readString(params_, ex.caption), std::nullopt};
        if (entry.caption.isEmpty())
            entry.caption = QString::fromUtf8(ex.defaultCaption);
        // A read failure is logged and the field is still shown, with no value.
        try {
            entry.value = PatientTable(main).readExField(job_.marks.id, field);
        } catch (const Error& e) {
            WriteLog(kLogTitle, e.message());
        }
        shown.push_back(entry);
    }
    return shown;
}

void PrintPreparation::storeMarker(const Connection& main, const QString& marker) const
{
    // Writes to the row that prepare loaded, by job_'s id; errors are not caught here.
    PatientTable(main).storeMarker(job_.marks.id, marker);
}

void PrintPreparation::storeExField(const Connection& main, int field, bool value) const
{
    PatientTable(main).storeExField(job_.marks.id, field, value);
}

bool PrintPreparation::feeGate() const
{
    // Read on each call, so the setting as it is now decides.
    return readBool(params_, keys::FeeCheckGate);
}

std::optional<QString> PrintPreparation::requestFeeCheck(const PatientFields& fields)
{
    const QString request = QStringLiteral("YZP#xm_") + fields.name + QStringLiteral("#xb_") + fields.sex
                            + QStringLiteral("#nl_") + fields.age + QStringLiteral("#kdys_") + fields.requestingDoctor;
    // Printing is refused from here on until feeCheckAnswered allows it with the gate on, or until
    // prepare runs again.
    printAllowed_ = false;
    WriteLog(QStringLiteral("收费确认"), request);
    // The fee-check program has no window on this station to take the request.
    return QStringLiteral("与防漏费系统接口通迅失败!");
}

void PrintPreparation::feeCheckAnswered(bool allowed)
{
    // Without the gate the answer is ignored and printAllowed_ stays as it was.
    if (feeGate())
        printAllowed_ = allowed;
}

void PrintPreparation::returnOnPreview(HospitalSystems& hospital, PrintQuestions& questions) const
{
    // The HIS port switch must be on for any return; each target then needs both its port and its
    // on-preview switch.
    if (!readBool(params_, keys::UseHisPort))
        return;
    for (const ReturnOnPreview& entry : kReturnsOnPreview) {
        if (!readBool(params_, entry.port) || !readBool(params_, entry.onPreview))
            continue;
        // A failure for one target is logged and told, and the loop goes on to the next target.
        if (const std::optional<QString> failure = hospital.send(entry.target, job_.marks.id, job_.marks.number)) {
            WriteLog(kLogTitle, *failure);
            questions.tell(
                QStringLiteral("上传报告"), QStringLiteral("报告上传失败: ") + *failure, PrintQuestions::Icon::Warning);
        }
    }
}

PrintResult PrintPreparation::print(const PrintJob& job, const PrintEnvironment& environment) const
{
    // A refusal returns a default PrintResult without reaching the printer.
    if (!printAllowed_) {
        WriteLog(QStringLiteral("打印"), QStringLiteral("防漏费系统未允许打印: pid=%1").arg(job.marks.id));
        return {};
    }
    // The pages come from prepared_, while the marks come from the caller's job, not from job_.
    return printReportJob(prepared_, job, environment);
}

}  // namespace rezori
