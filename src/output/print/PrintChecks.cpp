/*
 * Runs the checks around the print preview command on the patient fields shown on screen, the
 * login's rights and the settings read by fromSettings. checksBeforeSave and checksAfterSave each
 * run their checks in order and stop at the first one that refuses, telling the user why through
 * PrintQuestions; some checks only warn. checkPrintRight gates printing on the paper-print right.
 */
#include "output/print/PrintChecks.h"

#include "core/log/DailyLog.h"
#include "output/print/PrintKeys.h"

#include <optional>

namespace rezori {

namespace {

const QString kUnnamed = QStringLiteral("未命名");
const QString kGreenChannel = QStringLiteral("绿色通道");
// 604800 seconds.
constexpr qint64 kSevenDays = 7 * 24 * 3600;

const char kGreenMethodText[]
    = " 系统检测到此病人信息的[详细资料]->[PatientID]与超声检查号相同，如果\r\n\r\n此病人不是通过“绿色通道”输入的，"
      "请使用“门诊号”、“住院号”、“就诊卡号”、\r\n\r\n\"体检号\"等正规的接口输入方法来取得病人基本信息，"
      "使系统能正常的获取\r\n\r\n到病人的PatientID,进而使此病人的检查信息能被正确的传入PACS系统\r\n\r\n"
      "电子病历等软件才能正确的检索到此病人信息!";

// A record that the save would refuse, when the site refuses to print those.
std::optional<QString> unsavableReason(const PatientFields& fields)
{
    // Checked in this order, so an empty name is reported before an empty patient number.
    const QString after = QStringLiteral(",此病例数据无法保存! \r\n点\"确定\"后,修改病例内容后再打印!");
    if (fields.name.isEmpty())
        return QStringLiteral("  因患者姓名没输入没有输入") + after;
    if (fields.name == kUnnamed)
        return QStringLiteral("  因患者姓名=\"未命名\"") + after;
    if (fields.patientNumber.isEmpty())
        return QStringLiteral("  因患者\"门/住号\"没有输入") + after;
    return std::nullopt;
}

}  // namespace

PrintCheckInput PrintCheckInput::fromSettings(TSystemParams& params)
{
    // Only the three flags and the current time are filled in; the fields, login, marker state,
    // save count and warnEmptyParts are left to the caller.
    PrintCheckInput input;
    input.forceMarker = readBool(params, keys::ForceMarker);
    input.forceAutoSave = readBool(params, keys::ForceAutoSave);
    input.forceSelectParts = readBool(params, keys::ForceSelectParts);
    input.now = QDateTime::currentDateTime();
    return input;
}

bool checksBeforeSave(const PrintCheckInput& input, PrintQuestions& questions)
{
    const PatientFields& fields = input.fields;
    if (input.forceMarker && !input.markerTouched) {
        questions.tell(QStringLiteral("打印预览"),
            QStringLiteral("您没有更改过阴阳性标记！请到填写报告页面更改阴阳性标记！至少用鼠标点击一下！"),
            PrintQuestions::Icon::Warning);
        return false;
    }
    // With no save yet (saveCount 0), this check is skipped.
    if (input.forceAutoSave && input.saveCount > 0) {
        if (const std::optional<QString> reason = unsavableReason(fields)) {
            questions.tell(QStringLiteral("打印预览"), *reason, PrintQuestions::Icon::Warning);
            return false;
        }
    }
    // A patient id shorter than 9 characters under the green-channel kind prompts the user. Yes
    // (the default, since noByDefault is false) goes back to editing, No prints on, and either
    // answer is logged.
    if (fields.patientId.size() < 9 && fields.numberKind == kGreenChannel) {
        const bool back = questions.ask(QStringLiteral("系统提示"),
            QStringLiteral("系统检测到当前病人为绿色通道,且申请单号可能为非绿色通道病人!\r\n\r\n是否更改病人来源?\r\n"
                           "是,返回修改病人来源!\r\n否,继续打印,但有可能使费用确任失败!"),
            false);
        WriteLog(QStringLiteral("打印预览"), back ? QStringLiteral("绿色通道提示: 返回修改病人来源")
                                                  : QStringLiteral("绿色通道提示: 继续打印"));
        if (back)
            return false;
    }
    return true;
}

bool checksAfterSave(const PrintCheckInput& input, PrintQuestions& questions)
{
    const PatientFields& fields = input.fields;
    // An invalid examination date skips this check. Eight days after the examination, secsTo gives
    // 691200, which is above 604800, so printing is refused unless the login may print after seven
    // days.
    if (fields.examinationDate.isValid() && fields.examinationDate.secsTo(input.now) > kSevenDays
        && !input.login.B_CanPrintAfter7Day) {
        questions.tell(QStringLiteral("打印预览"), QStringLiteral("打印时间,距检查时已超过七天,禁止打印"),
            PrintQuestions::Icon::Warning);
        return false;
    }
    // A patient id equal to the examination number outside the green channel is told and stops the
    // command.
    if (input.login.B_useGreenMethod && fields.numberKind != kGreenChannel && fields.patientId == fields.number) {
        questions.tell(QStringLiteral("系统信息"), QString::fromUtf8(kGreenMethodText), PrintQuestions::Icon::Information);
        return false;
    }
    // These two checks only warn; an unnamed patient may still be stopped further down.
    if (fields.name == kUnnamed)
        questions.tell(QStringLiteral("打印预览"), QStringLiteral("姓名可能为\"未命名\"!"), PrintQuestions::Icon::Warning);
    if (fields.age == QLatin1String("0"))
        questions.tell(QStringLiteral("打印预览"), QStringLiteral("请注意： 年龄=0"), PrintQuestions::Icon::Warning);
    // Parts made only of whitespace count as empty.
    if (input.warnEmptyParts && fields.parts.trimmed().isEmpty()) {
        if (input.forceSelectParts) {
            questions.tell(QStringLiteral("检查项目"), QStringLiteral("检查项目为空,请返回选检检查项目后继续!"),
                PrintQuestions::Icon::Error);
            return false;
        }
        // noByDefault is true, so No is the default and stops the command.
        if (!questions.ask(QStringLiteral("检查部位"), QStringLiteral("没有选择检查项目，是否继续?"), true))
            return false;
    }
    if (input.login.B_EnablePrintNoName && fields.name == kUnnamed) {
        questions.tell(QStringLiteral("打印预览"),
            QStringLiteral("请输入正确的病人姓名！\"未命名\"的病人，系统自动放弃打印!"), PrintQuestions::Icon::Warning);
        return false;
    }
    return true;
}

bool checkPrintRight(const TLoginQX& login, PrintQuestions& questions)
{
    // The user is told only when the right is missing.
    if (!login.B_PrinttoPaper)
        questions.tell(QStringLiteral("权限管理"), QStringLiteral("    您没有权限来执行此操作！"), PrintQuestions::Icon::Information);
    return login.B_PrinttoPaper;
}

}  // namespace rezori
