#include "record/ExaminationSaver.h"

#include "core/Error.h"
#include "core/config/CoreKeys.h"
#include "core/database/Connection.h"
#include "core/database/SavePath.h"
#include "core/database/Statement.h"
#include "core/database/Transaction.h"
#include "core/database/schema/SchemaModel.h"
#include "core/log/DailyLog.h"
#include "core/station/CaseInsensitivePath.h"
#include "core/station/PathMap.h"
#include "core/users/LoginRights.h"
#include "record/ExaminationColumns.h"
#include "record/ExaminationNumber.h"
#include "record/ImageSubPath.h"
#include "record/NumberKind.h"
#include "record/PatientTable.h"
#include "record/RecordKeys.h"
#include "record/ReportSlotGap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace rezori {

namespace {

const QString kUnnamed = QStringLiteral("未命名");
const QString kRightsTitle = QStringLiteral("权限管理");
const QString kNoRight = QStringLiteral("    您没有权限来执行此操作！");

// The messages of the checks a second save makes when ForceAutoSave is on.
constexpr const char* kForceSaveNoName = "  因患者姓名没输入没有输入,此病例数据无法保存! \r\n点\"确定\"后,修改病例内容后再保存!";
constexpr const char* kForceSaveUnnamed = "  因患者姓名=\"未命名\",此病例数据无法保存! \r\n点\"确定\"后,修改病例内容后再保存!";
constexpr const char* kForceSaveNoNumber = "  因患者\"门/住号\"没有输入,此病例数据无法保存! \r\n点\"确定\"后,修改病例内容后再保存!";

// Columns a user types into, with the label the length message names.
struct CheckedColumn {
    const char* column;
    const char* label;
};

constexpr CheckedColumn kCheckedColumns[] = {
    {"csid", "超声号"}, {"name", "姓名"}, {"sex", "性别"}, {"age", "年龄"}, {"ageunit", "年龄单位"},
    {"songjianpart", "申请科室"}, {"bednum", "床号"}, {"BingQu", "病区"}, {"JZCardNo", "就诊卡号"},
    {"menzhennum", "病人号码"}, {"zhuyuannum", "病人号码"}, {"tiJianNum", "病人号码"},
    {"shenqingdoc", "申请医生"}, {"jianchadoc", "检查医生"}, {"baogaodoc", "报告医生"}, {"shenhedoc", "审核医生"},
    {"HuiZhenDoc", "会诊医生"}, {"jianchapart", "检查部位"}, {"hunfou", "婚否"}, {"yunci", "孕次"}, {"canci", "产次"},
    {"yunqiz", "孕周"}, {"yunqit", "孕天"}, {"telnum", "电话"}, {"dizhi", "地址"}, {"shebalhao", "社保号"},
    {"idCard", "身份证"}, {"PatientHISnum", "HIS号"}, {"HisItemId", "HIS项目"}, {"Ris_PatientId", "病人ID"},
    {"fuzhuzhenduan", "辅助诊断"}, {"shebeixinghao", "诊断设备"}, {"yinyangxing", "阴阳性"}, {"TanTouRate", "探头频率"},
    {"TanTouXingHao", "探头型号"}, {"TiXing", "体型"}, {"ImgQuality", "图像等级"}, {"ZhunShengZhengNo", "准生证号"},
    {"ExFiedNvarchar0", "危机值"}, {"hbsqdguid", "申请单标识"},
};

bool hasRow(const Connection& connection, const QString& sql, const QList<QPair<QString, QVariant>>& values)
{
    Statement query(connection, sql);
    for (const auto& [placeholder, value] : values)
        query.bind(placeholder, value);
    query.exec();
    return query.next();
}

void writeRow(const Connection& connection, int id, const SaveColumns& columns)
{
    QStringList assignments;
    for (int i = 0; i < columns.size(); ++i)
        assignments << columns[i].first + QStringLiteral(" = :v") + QString::number(i);
    Statement update(connection, QStringLiteral("update patient set ") + assignments.join(QStringLiteral(", "))
                                     + QStringLiteral(" where id = :id"));
    for (int i = 0; i < columns.size(); ++i) {
        const QString placeholder = QStringLiteral(":v") + QString::number(i);
        if (columns[i].second.metaType().id() == QMetaType::QDateTime)
            update.bindDateTime(placeholder, columns[i].second.toDateTime());
        else
            update.bind(placeholder, columns[i].second);
    }
    update.bind(QStringLiteral(":id"), id).exec();
}

bool writeJpeg(const QImage& image, const QString& path)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && image.save(&file, "JPG", 90) && file.commit();
}

}  // namespace

bool ExaminationSaver::withinEditLimit(const OpenExamination& examination) const
{
    if (examination.number.trimmed().isEmpty() || !environment_.main.isOpen())
        return false;
    const ReportRelease release = PatientTable(environment_.main).reportRelease(examination.id);
    if (!release.released)
        return true;
    const int limit = readInteger(environment_.params, keys::ReportEditTimeLimit);
    return release.examinationDate.isValid() && release.examinationDate.secsTo(QDateTime::currentDateTime()) / 60 <= limit;
}

bool ExaminationSaver::editRulesAllow(const OpenExamination& examination)
{
    const TLoginQX& login = environment_.login;
    if (!login.B_DisablReportAfterPrint || login.exceptionGranted || withinEditLimit(examination))
        return true;
    if (!questions_.continueBeyondEditLimit(readInteger(environment_.params, keys::ReportEditTimeLimit)))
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

void ExaminationSaver::remindRequestForm(const OpenExamination& examination, const PatientFields& fields)
{
    if (!readBool(environment_.params, keys::HintScanRequestForm))
        return;
    Statement scanned(environment_.main, QStringLiteral("select SQDScaned from patient where id = :id"));
    scanned.bind(QStringLiteral(":id"), examination.id).exec();
    if (scanned.next() && scanned.value(0).toBool())
        return;
    const bool nowScanned = questions_.scanMissingRequestForm(examination.number, fields.name, fields.sex)
                            && questions_.requestFormScanned();
    Statement(environment_.main, QStringLiteral("update patient set SQDScaned = :scanned where id = :id"))
        .bind(QStringLiteral(":scanned"), nowScanned)
        .bind(QStringLiteral(":id"), examination.id)
        .exec();
}

bool ExaminationSaver::ensureFolders(OpenExamination& examination)
{
    const TSavePath& roots = environment_.savePath;
    if (examination.imageSubPath.isEmpty()) {
        WriteLog(QStringLiteral("路径检测"), QStringLiteral("检测到本地路径为空，系统将重建"));
        examination.imageSubPath
            = imageSubPath(readString(environment_.params, keys::NumberPrefix), QDateTime::currentDateTime(), randomNameNumber());
        examination.recordingSubPath = examination.imageSubPath;
        PatientTable(environment_.main).storeImagePath(examination.id, examination.imageSubPath);
    }
    examination.imageFolder = examinationFolder(environment_.paths, roots.localImageRoot, examination.imageSubPath);
    if (!roots.localRecordingRoot.isEmpty() && !examination.recordingSubPath.isEmpty())
        examination.recordingFolder = examinationFolder(environment_.paths, roots.localRecordingRoot, examination.recordingSubPath);
    QStringList folders{examination.imageFolder};
    if (readBool(environment_.params, keys::UseOutImageFolder))
        folders << examination.imageFolder + QStringLiteral("/out");
    if (!examination.recordingFolder.isEmpty())
        folders << examination.recordingFolder;
    for (const QString& folder : folders) {
        if (!QDir().mkpath(folder)) {
            questions_.tell(QStringLiteral("保存"), QStringLiteral("创建新的图像路径失败!"));
            return false;
        }
    }
    return true;
}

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
    const schema::Schema& schema = schema::programSchema();
    const SaveColumns columns = saveColumns(fields, SaveContext{environment_.room, examination.openedRoom, 0,
                                                       content.texts(), {}, examination.imageSubPath, {}});
    for (const CheckedColumn& checked : kCheckedColumns) {
        const int limit = schema.maxLength(QStringLiteral("patient"), QString::fromLatin1(checked.column));
        for (const auto& [column, value] : columns) {
            if (limit > 0 && column == QLatin1String(checked.column) && value.toString().size() > limit)
                return QStringLiteral("【%1】内容过长，最多 %2 个字。").arg(QString::fromUtf8(checked.label)).arg(limit);
        }
    }
    const QString number = fields.number.trimmed();
    if (number != examination.number && PatientTable(environment_.main).otherRowWithNumber(number, examination.id))
        return QStringLiteral("超声号 %1 已被其它病例使用，不能改成这个号!").arg(number);

    if (std::optional<QString> gap = reportSlotGap(content.reportSlots()))
        return gap;
    // Stations without report layouts yet (before printing is set up) are not held to one.
    const QDir formats(environment_.programDirectory + QStringLiteral("reportformat"));
    const QString format = reportFormat();
    if (formats.exists() && !format.isEmpty() && findCaseInsensitive(formats.path(), format).isEmpty())
        return QStringLiteral("报告格式文件不存在,请确保报告格式正确!");
    return std::nullopt;
}

QString ExaminationSaver::reportFormat() const
{
    return reportFormat_.value_or(readString(environment_.params, keys::DefaultReportFormat));
}

void ExaminationSaver::writeReportImages(const OpenExamination& examination, const ReportContent& content) const
{
    QStringList folders{examination.imageFolder};
    if (readBool(environment_.params, keys::UseOutImageFolder))
        folders << examination.imageFolder + QStringLiteral("/out");
    const std::array<QImage, 6> pictures = content.reportSlots();
    bool written = true;
    for (int k = 0; k < 6; ++k) {
        const QString name = QStringLiteral("rpt%1.jpg").arg(k + 1);
        for (const QString& folder : folders) {
            if (!pictures[size_t(k)].isNull()) {
                written = writeJpeg(pictures[size_t(k)], folder + QLatin1Char('/') + name) && written;
            } else if (const QString existing = findCaseInsensitive(folder, name); !existing.isEmpty()) {
                QFile::remove(existing);
            }
        }
    }
    for (const QString& marked : content.filesMarkedForDeletion()) {
        // Only captured images of this folder are ever deleted.
        const QFileInfo file(marked);
        if (QFileInfo(file.absolutePath()).canonicalFilePath() == QFileInfo(examination.imageFolder).canonicalFilePath()
            && file.fileName().startsWith(QLatin1Char('c'), Qt::CaseInsensitive))
            QFile::remove(file.absoluteFilePath());
    }
    if (!written)
        throw Error(ErrorCode::FileUnwritable, QStringLiteral("报告图片保存失败: %1").arg(examination.imageFolder));
}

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

SaveResult ExaminationSaver::SaveExamination(OpenExamination& examination, PatientFields& fields, const ReportContent& content)
{
    const QString number = fields.number.trimmed();
    if (!examination.isOpen() || number.isEmpty() || number == QLatin1String("0"))
        return {SaveOutcome::NothingToSave};
    const TLoginQX& login = environment_.login;
    try {
        if (!ensureFolders(examination))
            return {SaveOutcome::Failed};
        if (!login.B_EditReport) {
            questions_.tell(kRightsTitle, kNoRight);
            return {SaveOutcome::Refused};
        }
        if (!editRulesAllow(examination))
            return {SaveOutcome::Refused};
        remindRequestForm(examination, fields);

        PatientTable table(environment_.main);
        const std::optional<QSqlRecord> stored = table.loadById(examination.id);
        if (!stored) {
            questions_.tell(QStringLiteral("保存"), QStringLiteral("病例 %1 已被删除，无法保存!").arg(examination.number));
            return {SaveOutcome::Failed};
        }
        // The examining doctor as stored decides, not the field a user could retype.
        const QString storedDoctor = stored->value(QStringLiteral("jianchadoc")).toString().trimmed();
        if (!login.B_EditOtherReport && storedDoctor != login.name) {
            questions_.tell(QStringLiteral("保存"), QStringLiteral("当前登录用户:") + login.name + QStringLiteral("与检查医生：")
                                                      + storedDoctor + QStringLiteral("不相符!无修改权限!"));
            return {SaveOutcome::Refused, true};
        }
        fillGreenChannel(fields);
        if (const std::optional<QString> holder = table.heldByOther(examination.id, login.name)) {
            questions_.tell(QStringLiteral("保存"), QStringLiteral("当前病人已被其它用户打开，当前编辑内容不允许被保存!"));
            return {SaveOutcome::Refused};
        }
        if (fields.name.isEmpty())
            fields.name = kUnnamed;

        ++examination.saveCount;
        if (readBool(environment_.params, keys::ForceAutoSave) && examination.saveCount >= 2) {
            const char* problem = fields.name.trimmed().isEmpty()        ? kForceSaveNoName
                                  : fields.name.trimmed() == kUnnamed     ? kForceSaveUnnamed
                                  : fields.patientNumber.trimmed().isEmpty() ? kForceSaveNoNumber
                                                                          : nullptr;
            if (problem) {
                questions_.tell(QStringLiteral("保存"), QString::fromUtf8(problem));
                return {SaveOutcome::Refused};
            }
        }
        if (fields.reportingDoctor.isEmpty())
            fields.reportingDoctor = fields.examiningDoctor;
        if (fields.device.isEmpty())
            fields.device = environment_.defaultDeviceModel;

        if (const std::optional<QString> problem = invalidInput(examination, fields, content)) {
            questions_.tell(QStringLiteral("保存"), *problem);
            return {SaveOutcome::Refused};
        }

        const SaveContext context{environment_.room, examination.openedRoom, content.stripImageCount(), content.texts(),
            reportFormat(), examination.imageSubPath,
            examination.recordingSubPath};
        const QDateTime now = QDateTime::currentDateTime();
        {
            Transaction transaction(environment_.main);
            writeRow(environment_.main, examination.id, saveColumns(fields, context));
            table.storeSavedBy(examination.id, login.number);
            table.markLastEdit(examination.id, environment_.room, now);
            transaction.commit();
        }
        examination.number = number;
        WriteLog(QStringLiteral("mainform"), QStringLiteral("病人来源:") + fields.numberKind + QStringLiteral("___<Start->_超声号：")
                                                + number + QStringLiteral("_姓名：") + fields.name + QStringLiteral("_"));
        writeReportImages(examination, content);
        rememberLookups(fields);
        return {SaveOutcome::Saved};
    } catch (const Error& e) {
        WriteLog(QStringLiteral("保存"), e.message());
        questions_.tell(QStringLiteral("保存"), QStringLiteral("病例保存失败: ") + e.message());
        return {SaveOutcome::Failed};
    }
}

void ExaminationSaver::StoreNameNow(const OpenExamination& examination, const QString& name)
{
    if (!examination.isOpen() || !readBool(environment_.params, keys::AutoSaveWhenNameEdited))
        return;
    try {
        if (PatientTable(environment_.main).heldByOther(examination.id, environment_.login.name))
            return;
        PatientTable(environment_.main).storeName(examination.id, name);
    } catch (const Error& e) {
        WriteLog(QStringLiteral("保存"), e.message());
    }
}

}  // namespace rezori
