/*
 * Validates and writes the open examination's fields and report, asking the user through
 * `questions_` wherever only they can decide. `SaveExamination` runs its checks in a fixed order:
 * the right to edit, the stored row, the edit time limit, the stored examining doctor, another
 * station's hold, the forced auto-save checks and then `invalidInput`. Only after all of them pass
 * does it draw an image folder and write the row, and the write only goes through while this user
 * and room still hold it. After that it updates the caller's examination, adds to the lookup
 * tables and writes the report pictures. `StoreNameNow` writes only the name, and only when that
 * is configured.
 */
#include "record/ExaminationSaver.h"

#include "core/Error.h"
#include "core/config/CoreKeys.h"
#include "core/database/Connection.h"
#include "core/database/SavePath.h"
#include "core/database/Statement.h"
#include "core/database/schema/SchemaModel.h"
#include "core/log/DailyLog.h"
#include "core/station/CaseInsensitivePath.h"
#include "core/station/PathMap.h"
#include "core/users/LoginRights.h"
#include "record/ExaminationColumns.h"
#include "record/ExaminationFolders.h"
#include "record/ExaminationNumber.h"
#include "record/ImageSubPath.h"
#include "record/NumberKind.h"
#include "record/PatientFieldTable.h"
#include "record/PatientTable.h"
#include "record/RecordKeys.h"
#include "record/ReportSlotGap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace rezori {

namespace {

// Put in place of an empty name. From the second save on, ForceAutoSave refuses an examination
// that still has this name.
const QString kUnnamed = QStringLiteral("未命名");
const QString kRightsTitle = QStringLiteral("权限管理");
const QString kNoRight = QStringLiteral("    您没有权限来执行此操作！");
// Shown both when the stored check finds another holder and when the holder-conditional write
// matches no row.
const QString kHeldByOther = QStringLiteral("当前病人已被其它用户打开，当前编辑内容不允许被保存!");

// The messages of the checks a second save makes when ForceAutoSave is on.
constexpr const char* kForceSaveNoName = "  因患者姓名没输入没有输入,此病例数据无法保存! \r\n点\"确定\"后,修改病例内容后再保存!";
constexpr const char* kForceSaveUnnamed = "  因患者姓名=\"未命名\",此病例数据无法保存! \r\n点\"确定\"后,修改病例内容后再保存!";
constexpr const char* kForceSaveNoNumber = "  因患者\"门/住号\"没有输入,此病例数据无法保存! \r\n点\"确定\"后,修改病例内容后再保存!";

// True when the bound query returns at least one row. Used so that lookup values are inserted only
// when they are absent.
bool hasRow(const Connection& connection, const QString& sql, const QList<QPair<QString, QVariant>>& values)
{
    Statement query(connection, sql);
    for (const auto& [placeholder, value] : values)
        query.bind(placeholder, value);
    query.exec();
    return query.next();
}

// QSaveFile replaces the target only on commit, so a failed encode leaves any earlier file in
// place. Pictures are written as JPEG at quality 90.
bool writeJpeg(const QImage& image, const QString& path)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && image.save(&file, "JPG", 90) && file.commit();
}

}  // namespace

// Allows the save without asking when printed reports are not locked for this user, when an
// exception is granted, or when the release is still within the edit time limit. Beyond the limit
// the user must first agree to continue. They then need the second-password right and must pass
// the administrator password. Declining to continue gives no message, but each later refusal is
// told.
bool ExaminationSaver::editRulesAllow(const ReportRelease& release)
{
    const TLoginQX& login = environment_.login;
    const int limit = readInteger(environment_.params, keys::ReportEditTimeLimit);
    if (!login.B_DisablReportAfterPrint || login.exceptionGranted
        || withinEditTimeLimit(release, limit, QDateTime::currentDateTime()))
        return true;
    if (!questions_.continueBeyondEditLimit(limit))
        return false;
    if (!login.B_CanUseSecondPwd) {
        questions_.tell(QStringLiteral("管理员提示"), QStringLiteral("你无权修改报告"));
        return false;
    }
    if (!questions_.administratorPasswordAccepted()) {
        questions_.tell(QStringLiteral("管理员提示"), QStringLiteral("管理密码验证失败，系统放弃保存!"));
        return false;
    }
    return true;
}

// Returns nullopt when the hint is off or the stored row is already scanned, and then no SQDScaned
// column is written. Otherwise it returns true only if the user agrees to scan and then confirms
// the form was scanned, so any other answer stores false.
std::optional<bool> ExaminationSaver::remindRequestForm(
    const OpenExamination& examination, const PatientFields& fields, bool scanned)
{
    if (!readBool(environment_.params, keys::HintScanRequestForm) || scanned)
        return std::nullopt;
    return questions_.scanMissingRequestForm(examination.number, fields.name, fields.sex) && questions_.requestFormScanned();
}

// Returns the message of the first failing check, or nullopt when all pass. For example, a part
// count of " 3 " trims to 3 and passes, while "3a" fails.
std::optional<QString> ExaminationSaver::invalidInput(
    const OpenExamination& examination, const PatientFields& fields, const ReportContent& content) const
{
    if (!fields.partCount.trimmed().isEmpty()) {
        bool ok = false;
        fields.partCount.trimmed().toInt(&ok);
        if (!ok)
            return QStringLiteral("检查部位数必须是整数!");
    }
    if (!fields.fee.trimmed().isEmpty() && !feeValue(fields.fee))
        return QStringLiteral("费用必须是金额数字（最多四位小数）!");
    if (std::optional<QString> tooLong = tooLongField(fields))
        return tooLong;
    // A limit of zero or less means the schema gives no length, so the critical-value text is not
    // checked.
    const int criticalLimit = schema::programSchema().maxLength(QStringLiteral("patient"), QStringLiteral("ExFiedNvarchar0"));
    if (criticalLimit > 0 && content.texts().criticalValue.size() > criticalLimit)
        return QStringLiteral("【危机值】内容过长，最多 %1 个字。").arg(criticalLimit);
    const QString number = fields.number.trimmed();
    // The uniqueness query runs only when the number was edited, and it skips this examination's
    // own id.
    if (number != examination.number && PatientTable(environment_.main).otherRowWithNumber(number, examination.id))
        return QStringLiteral("超声号 %1 已被其它病例使用，不能改成这个号!").arg(number);

    if (std::optional<QString> gap = reportSlotGap(content.reportSlots()))
        return gap;
    // Stations without report layouts yet (before printing is set up) are not held to one.
    const QDir formats(environment_.programDirectory + QStringLiteral("reportformat"));
    // An empty format name skips the existence check, as does a station with no reportformat
    // folder.
    const QString format = reportFormat();
    if (formats.exists() && !format.isEmpty() && findCaseInsensitive(formats.path(), format).isEmpty())
        return QStringLiteral("报告格式文件不存在,请确保报告格式正确!");
    return std::nullopt;
}

// The format chosen in this run wins. Without one, the configured default is read again on each
// call.
QString ExaminationSaver::reportFormat() const
{
    return reportFormat_.value_or(readString(environment_.params, keys::DefaultReportFormat));
}

// Each of the six slots maps to rpt1.jpg through rpt6.jpg in every image folder. A filled slot is
// written there, and an empty slot removes any existing file of that name, matched
// case-insensitively.
void ExaminationSaver::writeReportImages(const ExaminationFolders& folders, const ReportContent& content) const
{
    const std::array<QImage, 6> pictures = content.reportSlots();
    bool written = true;
    for (int k = 0; k < 6; ++k) {
        const QString name = QStringLiteral("rpt%1.jpg").arg(k + 1);
        for (const QString& folder : folders.imageFolders()) {
            if (!pictures[size_t(k)].isNull()) {
                // The write comes before `&& written`, so one failure does not skip the remaining
                // writes. The error is thrown only after every slot and every deletion has been
                // handled.
                written = writeJpeg(pictures[size_t(k)], folder + QLatin1Char('/') + name) && written;
            } else if (const QString existing = findCaseInsensitive(folder, name); !existing.isEmpty()) {
                QFile::remove(existing);
            }
        }
    }
    for (const QString& marked : content.filesMarkedForDeletion()) {
        // Only captured images of this folder are ever deleted.
        const QFileInfo file(marked);
        // The check compares canonical paths, so a marked file counts as local only if it resolves
        // to the same folder as `folders.image`.
        if (QFileInfo(file.absolutePath()).canonicalFilePath() == QFileInfo(folders.image).canonicalFilePath()
            && file.fileName().startsWith(QLatin1Char('c'), Qt::CaseInsensitive))
            QFile::remove(file.absoluteFilePath());
    }
    if (!written)
        throw Error(ErrorCode::FileUnwritable, QStringLiteral("报告图片保存失败: %1").arg(folders.image));
}

// Adds a department and requesting-doctor pair, and the trimmed clinical diagnosis, when the table
// lacks them. The diagnosis needs the template connection and RememberClinicalDiagnosis. Errors
// are only logged, so they never change the save's result.
void ExaminationSaver::rememberLookups(const PatientFields& fields) const
{
    try {
        if (!fields.department.isEmpty() && !fields.requestingDoctor.isEmpty()
            && !hasRow(environment_.main, QStringLiteral("select 科室名称 from shenqingdoc where 科室名称 = :department and 姓名 = :doctor"),
                {{QStringLiteral(":department"), fields.department}, {QStringLiteral(":doctor"), fields.requestingDoctor}})) {
            Statement(environment_.main, QStringLiteral("insert into shenqingdoc (科室名称, 姓名) values (:department, :doctor)"))
                .bind(QStringLiteral(":department"), fields.department)
                .bind(QStringLiteral(":doctor"), fields.requestingDoctor)
                .exec();
        }
        const QString diagnosis = fields.clinicalDiagnosis.trimmed();
        if (environment_.templates && !diagnosis.isEmpty() && readBool(environment_.params, keys::RememberClinicalDiagnosis)
            && !hasRow(*environment_.templates, QStringLiteral("select 临床诊断 from 临床诊断 where 临床诊断 = :text"),
                {{QStringLiteral(":text"), diagnosis}})) {
            Statement(*environment_.templates, QStringLiteral("insert into 临床诊断 (临床诊断) values (:text)"))
                .bind(QStringLiteral(":text"), diagnosis)
                .exec();
        }
    } catch (const Error& e) {
        WriteLog(QStringLiteral("保存"), e.message());
    }
}

ExaminationFolders ExaminationSaver::foldersOf(const OpenExamination& examination) const
{
    return ExaminationFolders::of(environment_.paths, environment_.savePath, examination.imageSubPath,
        examination.recordingSubPath, readBool(environment_.params, keys::UseOutImageFolder));
}

// Reports nothing to save when no examination is open or the trimmed number is empty or "0". Any
// Error thrown before or during the row write is logged, told to the user and returned as Failed.
SaveResult ExaminationSaver::SaveExamination(OpenExamination& examination, PatientFields& fields, const ReportContent& content)
{
    const QString number = fields.number.trimmed();
    if (!examination.isOpen() || number.isEmpty() || number == QLatin1String("0"))
        return {SaveOutcome::NothingToSave};
    const TLoginQX& login = environment_.login;
    const Holder holder{login.name, environment_.room};
    try {
        if (!login.B_EditReport) {
            questions_.tell(kRightsTitle, kNoRight);
            return {SaveOutcome::Refused};
        }
        const PatientTable table(environment_.main);
        const std::optional<SaveCheck> stored = table.saveCheck(examination.id, holder);
        if (!stored) {
            questions_.tell(QStringLiteral("保存"), QStringLiteral("病例 %1 已被删除，无法保存!").arg(examination.number));
            return {SaveOutcome::Failed};
        }
        if (!editRulesAllow(stored->release))
            return {SaveOutcome::Refused};
        // The examining doctor as stored decides, not the field a user could retype.
        if (!login.B_EditOtherReport && stored->examiningDoctor != login.name) {
            questions_.tell(QStringLiteral("保存"), QStringLiteral("当前登录用户:") + login.name + QStringLiteral("与检查医生：")
                                                      + stored->examiningDoctor + QStringLiteral("不相符!无修改权限!"));
            // Unlike the other refusals, this one sets the result's second field.
            return {SaveOutcome::Refused, true};
        }
        fillGreenChannel(fields);
        if (stored->otherHolder) {
            questions_.tell(QStringLiteral("保存"), kHeldByOther);
            return {SaveOutcome::Refused};
        }
        if (fields.name.isEmpty())
            fields.name = kUnnamed;

        // The count rises on every attempt that gets this far, including ones refused below. So
        // the ForceAutoSave checks apply from the second attempt on.
        ++examination.saveCount;
        if (readBool(environment_.params, keys::ForceAutoSave) && examination.saveCount >= 2) {
            // The name was already set to 未命名 if it was empty, so the no-name message can only
            // appear for a name made of whitespace.
            const char* problem = fields.name.trimmed().isEmpty()        ? kForceSaveNoName
                                  : fields.name.trimmed() == kUnnamed     ? kForceSaveUnnamed
                                  : fields.patientNumber.trimmed().isEmpty() ? kForceSaveNoNumber
                                                                          : nullptr;
            if (problem) {
                questions_.tell(QStringLiteral("保存"), QString::fromUtf8(problem));
                return {SaveOutcome::Refused};
            }
        }
        // These defaults are written into the caller's `fields`, which is passed by reference, so
        // the screen can show them.
        if (fields.reportingDoctor.isEmpty())
            fields.reportingDoctor = fields.examiningDoctor;
        if (fields.device.isEmpty())
            fields.device = environment_.defaultDeviceModel;

        if (const std::optional<QString> problem = invalidInput(examination, fields, content)) {
            questions_.tell(QStringLiteral("保存"), *problem);
            return {SaveOutcome::Refused};
        }

        // Only now, with every check passed, may the save give the
        // examination a folder and record the request form.
        OpenExamination saved = examination;
        if (saved.imageSubPath.isEmpty()) {
            WriteLog(QStringLiteral("路径检测"), QStringLiteral("检测到本地路径为空，系统将重建"));
            saved.imageSubPath = newImageSubPath(environment_.main, environment_.paths, environment_.savePath,
                readString(environment_.params, keys::NumberPrefix), QDateTime::currentDateTime());
            // A newly drawn folder serves both images and recordings.
            saved.recordingSubPath = saved.imageSubPath;
        }
        const ExaminationFolders folders = foldersOf(saved);
        if (!folders.make()) {
            questions_.tell(QStringLiteral("保存"), QStringLiteral("创建新的图像路径失败!"));
            return {SaveOutcome::Failed};
        }
        // The prompt comes after the folders exist, so answering never precedes a failure to
        // create them.
        const std::optional<bool> scanned = remindRequestForm(examination, fields, stored->requestFormScanned);

        // The opened room and the current room are passed separately so the columns can tell them
        // apart.
        const SaveContext context{environment_.room, examination.openedRoom, content.stripImageCount(), content.texts(),
            reportFormat(), saved.imageSubPath, saved.recordingSubPath};
        SaveColumns columns = saveColumns(fields, context);
        columns.append({QStringLiteral("DocGH"), login.number});
        columns.append({QStringLiteral("LastEditRoom"), environment_.room});
        columns.append({QStringLiteral("LastEditDate"), QDateTime::currentDateTime()});
        if (scanned)
            columns.append({QStringLiteral("SQDScaned"), *scanned});
        // The write is conditional on the holder. A false result means another station took the
        // row after the earlier check.
        if (!table.write(examination.id, holder, columns)) {
            questions_.tell(QStringLiteral("保存"), kHeldByOther);
            return {SaveOutcome::Refused};
        }
        saved.number = number;
        saved.imageFolder = folders.image;
        saved.recordingFolder = folders.recording;
        // The examination takes the trimmed number and the folders only once the row has been
        // written.
        examination = saved;
        WriteLog(QStringLiteral("mainform"), QStringLiteral("病人来源:") + fields.numberKind + QStringLiteral("___<Start->_超声号：")
                                                + number + QStringLiteral("_姓名：") + fields.name + QStringLiteral("_"));
        rememberLookups(fields);
        // The row is already stored, so a picture or measurement failure is reported as
        // SavedWithoutPictures rather than Failed.
        try {
            writeReportImages(folders, content);
            content.writeMeasurementFiles(folders.image);
        } catch (const Error& e) {
            WriteLog(QStringLiteral("保存"), e.message());
            questions_.tell(QStringLiteral("保存"), QStringLiteral("病例已保存，但报告图片没有写入: ") + e.message());
            return {SaveOutcome::SavedWithoutPictures};
        }
        return {SaveOutcome::Saved};
    } catch (const Error& e) {
        WriteLog(QStringLiteral("保存"), e.message());
        questions_.tell(QStringLiteral("保存"), QStringLiteral("病例保存失败: ") + e.message());
        return {SaveOutcome::Failed};
    }
}

// Does nothing unless an examination is open and AutoSaveWhenNameEdited is on. The write is tied
// to this user and room, and any error is only logged.
void ExaminationSaver::StoreNameNow(const OpenExamination& examination, const QString& name)
{
    if (!examination.isOpen() || !readBool(environment_.params, keys::AutoSaveWhenNameEdited))
        return;
    try {
        PatientTable(environment_.main).storeName(examination.id, Holder{environment_.login.name, environment_.room}, name);
    } catch (const Error& e) {
        WriteLog(QStringLiteral("保存"), e.message());
    }
}

}  // namespace rezori
