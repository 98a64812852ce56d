/*
 * Keeps one table that ties each text member of PatientFields to its column, label, save rule,
 * length limit and same-patient flag, in page order. Lookup, message labels, copying into a new
 * examination of the same patient and the length check all walk this table, so an entry added here
 * is handled by each of them.
 */
#include "record/PatientFieldTable.h"

namespace rezori {

namespace {

using P = PatientFields;
using enum SaveRule;

// In the entry page's reading order; the last ones are not on the page.
const PatientField kFields[] = {
    {&P::number, "csid", "超 声 号:", WhenSet, 255, false},
    {&P::name, "name", "姓名:", WhenSet, 255, true},
    {&P::sex, "sex", "性别:", WhenSet, 255, true},
    {&P::age, "age", "年龄:", WhenSet, 255, true},
    {&P::ageUnit, "ageunit", "年龄单位:", WhenSet, 255, true},
    {&P::numberKind, nullptr, "号码类别:", Own, 0, true},
    {&P::patientNumber, "menzhennum", "病人号码:", Own, 255, true},
    {&P::source, "patientsource", "病人来源:", Own, 255, false},
    {&P::department, "songjianpart", "申请科室:", WhenSet, 255, true},
    {&P::requestingDoctor, "shenqingdoc", "申请医生:", WhenSet, 255, true},
    {&P::bed, "bednum", "床号:", WhenSet, 255, true},
    {&P::ward, "BingQu", "病区:", WhenSet, 50, true},
    {&P::visitCard, "JZCardNo", "就诊卡号:", WhenSet, 50, false},
    {&P::examiningDoctor, "jianchadoc", "检查医生: ", WhenSet, 255, false},
    {&P::reportingDoctor, "baogaodoc", "报告医生:", WhenSet, 255, false},
    {&P::reviewingDoctor, "shenhedoc", "审核医生", WhenSet, 255, false},
    {&P::consultingDoctor, "HuiZhenDoc", "会诊医生:", BlankWhenEmpty, 50, false},
    {&P::clinicalDiagnosis, "linchuanzhenduan", "临床诊断:", WhenSet, 0, true},
    {&P::auxiliaryDiagnosis, "fuzhuzhenduan", "辅助诊断:", WhenSet, 255, false},
    {&P::device, "shebeixinghao", "诊断设备:", WhenSet, 255, false},
    {&P::marker, "yinyangxing", "阴阳性:", WhenSet, 255, false},
    {&P::partCount, "partnum", "部位数:", Own, 0, false},
    {&P::parts, "jianchapart", "检查部位:", WhenSet, 255, false},
    {&P::fee, "money", "费用:", Own, 0, false},
    {&P::maritalState, "hunfou", "婚否:", WhenSet, 255, false},
    {&P::pregnancies, "yunci", "孕次:", WhenSet, 255, false},
    {&P::births, "canci", "产次:", WhenSet, 255, false},
    {&P::gestationWeeks, "yunqiz", "孕周:", WhenSet, 255, false},
    {&P::gestationDays, "yunqit", "孕天:", WhenSet, 255, false},
    {&P::telephone, "telnum", "电话:", Always, 255, false},
    {&P::address, "dizhi", "地址:", Always, 255, false},
    {&P::socialInsurance, "shebalhao", "社保号:", WhenSet, 255, false},
    {&P::idCard, "idCard", "身份证:", WhenSet, 50, false},
    {&P::patientId, "Ris_PatientId", "病人ID:", Own, 500, true},
    {&P::hisNumber, "PatientHISnum", "HIS号:", WhenSet, 255, false},
    {&P::hisItem, "HisItemId", "HIS项目:", WhenSet, 50, false},
    {&P::probeModel, "TanTouXingHao", "探头型号:", WhenSet, 50, false},
    {&P::probeFrequency, "TanTouRate", "探头频率:", WhenSet, 50, false},
    {&P::imageQuality, "ImgQuality", "图像等级:", WhenSet, 50, false},
    {&P::bodyShape, "TiXing", "体型:", WhenSet, 50, false},
    {&P::birthPermit, "ZhunShengZhengNo", "准生证号:", WhenSet, 50, false},
    {&P::requestId, "hbsqdguid", "申请单标识:", Always, 50, false},
};

}  // namespace

std::span<const PatientField> patientFieldTable()
{
    return kFields;
}

// Matches by member pointer over the table; a member not listed gives nullptr.
const PatientField* patientField(QString PatientFields::*value)
{
    for (const PatientField& field : kFields) {
        if (field.value == value)
            return &field;
    }
    return nullptr;
}

QString messageLabel(const PatientField& field)
{
    QString label = QString::fromUtf8(field.label);
    // Spaces go first, so "检查医生: " becomes "检查医生:" and then "检查医生"; "超 声 号:" gives "超声号"; "审核医生"
    // has no colon and stays as is.
    label.remove(QLatin1Char(' '));
    if (label.endsWith(QLatin1Char(':')))
        label.chop(1);
    return label;
}

void copySamePatient(const PatientFields& from, PatientFields& to)
{
    for (const PatientField& field : kFields) {
        // Only flagged entries are copied, such as name, sex, age and department but not the
        // number or doctors; the rest of `to` is untouched.
        if (field.samePatient)
            to.*field.value = from.*field.value;
    }
    // The kind's position is not a table entry, so it is copied apart to stay in step with the
    // copied numberKind.
    to.numberKindIndex = from.numberKindIndex;
}

std::optional<QString> tooLongField(const PatientFields& fields)
{
    for (const PatientField& field : kFields) {
        const int limit = field.maxLength;
        // A limit of 0 skips the check; size() counts UTF-16 units. The first over-long field in
        // table order is reported, e.g. a 51-character ward gives "【病区】内容过长，最多 50 个字。".
        if (limit > 0 && (fields.*field.value).size() > limit)
            return QStringLiteral("【%1】内容过长，最多 %2 个字。").arg(messageLabel(field)).arg(limit);
    }
    return std::nullopt;
}

}  // namespace rezori
