#include "ui/record/PatientPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace rezori {

namespace {

enum class Kind { Text, Choice, EditableChoice, DateTime, Date, Check };

struct FieldSpec {
    const char* label;
    const char* objectName;
    Kind kind;
    const char* choices;  // "|"-separated design items
    const char* initial;
};

// The fields in reading order, two columns of label and field per row.
constexpr FieldSpec kFields[] = {
    {"超 声 号:", "patient_cs_id", Kind::Text, "", "0"},
    {"姓名:", "patient_cs_name", Kind::Text, "", ""},
    {"性别:", "patient_cs_sex", Kind::Choice, "男|女", "女"},
    {"年龄:", "patient_cs_age", Kind::Text, "", ""},
    {"年龄单位:", "patient_cs_ageunit", Kind::Choice, "岁|月|天|小时", "岁"},
    {"号码类别:", "LblCbx_numclass", Kind::Choice, "门诊号|住院号|体检号|就诊卡", "门诊号"},
    {"病人号码:", "patient_cs_zhuyuanno", Kind::Text, "", ""},
    {"病人来源:", "patient_cs_psource", Kind::EditableChoice, "门诊|住院|体检|其它", ""},
    {"申请科室:", "patient_cs_sjkeshi", Kind::EditableChoice, "", ""},
    {"申请医生:", "patient_cs_sqdoc", Kind::EditableChoice, "", ""},
    {"床号:", "patient_cs_bedno", Kind::Text, "", ""},
    {"病区:", "Patient_CS_BingQu", Kind::Text, "", ""},
    {"就诊卡号:", "Patient_CS_CardNo", Kind::Text, "", ""},
    {"检查医生: ", "patient_jianchadoc", Kind::EditableChoice, "", ""},
    {"报告医生:", "patient_baogaodoc", Kind::EditableChoice, "", ""},
    {"审核医生", "patient_shenhedoc", Kind::EditableChoice, "", ""},
    {"会诊医生:", "patient_huizhendoc", Kind::EditableChoice, "", ""},
    {"临床诊断:", "patient_linchunzhenduan", Kind::EditableChoice, "", ""},
    {"辅助诊断:", "patient_fuzhuzhenduan", Kind::EditableChoice, "", ""},
    {"诊断设备:", "patient_zhenduanshebei", Kind::EditableChoice, "", ""},
    {"阴阳性:", "patient_yangxingbiaoji", Kind::Choice, "阴性|阳性", "阴性"},
    {"检查日期: ", "patient_cs_jianchadate", Kind::DateTime, "", ""},
    {"婚否:", "patient_hunfou", Kind::Choice, "|已婚|未婚", ""},
    {"孕次:", "patient_yunci", Kind::Text, "", ""},
    {"产次:", "patient_canci", Kind::Text, "", ""},
    {"孕周:", "patient_yunqiz", Kind::Text, "", ""},
    {"孕天:", "patient_yunqit", Kind::Text, "", ""},
    {"末次月经:", "patient_yuejingmoqi", Kind::Date, "", ""},
    {"电话:", "patient_telnum", Kind::Text, "", ""},
    {"地址:", "patient_dizhi", Kind::Text, "", ""},
    {"社保号:", "patient_shebaohao", Kind::Text, "", ""},
    {"身份证:", "patient_idcard", Kind::Text, "", ""},
    {"病人ID:", "Edt_patientID", Kind::Text, "", ""},
    {"HIS号:", "Edt_HisPid", Kind::Text, "", ""},
    {"HIS项目:", "Edt_HisItemID", Kind::Text, "", ""},
    {"探头型号:", "Patient_CS_TanTouXH", Kind::EditableChoice, "", ""},
    {"探头频率:", "Exam_TanTouPinLV", Kind::EditableChoice, "", ""},
    {"图像等级:", "Exam_ImageQuality", Kind::EditableChoice, "", ""},
    {"体型:", "Patient_CS_TiXing", Kind::Choice, "|较胖|中等|较瘦", ""},
    {"准生证号:", "edt_ZhunShengZhengNo", Kind::Text, "", ""},
    {"随访", "BSuiFang", Kind::Check, "", ""},
    {"重复检查", "Chk_RepeatExam", Kind::Check, "", ""},
};

constexpr int kFieldColumns = 2;

QWidget* createField(const FieldSpec& spec, QWidget* parent)
{
    const QString initial = QString::fromUtf8(spec.initial);
    switch (spec.kind) {
    case Kind::Text: {
        auto* edit = new QLineEdit(initial, parent);
        return edit;
    }
    case Kind::Choice:
    case Kind::EditableChoice: {
        auto* box = new QComboBox(parent);
        box->setEditable(spec.kind == Kind::EditableChoice);
        const QString choices = QString::fromUtf8(spec.choices);
        if (!choices.isEmpty())
            box->addItems(choices.split(QLatin1Char('|')));
        box->setCurrentText(initial);
        return box;
    }
    case Kind::DateTime: {
        auto* edit = new QDateTimeEdit(QDateTime::currentDateTime(), parent);
        edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd hh:mm"));
        edit->setReadOnly(true);
        return edit;
    }
    case Kind::Date: {
        auto* edit = new QDateEdit(parent);
        edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        edit->setCalendarPopup(true);
        return edit;
    }
    case Kind::Check:
        return new QCheckBox(QString::fromUtf8(spec.label), parent);
    }
    return nullptr;
}

}  // namespace

PatientPage::PatientPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PatientPage"));
    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    int index = 0;
    for (const FieldSpec& spec : kFields) {
        const int row = index / kFieldColumns;
        const int column = (index % kFieldColumns) * 2;
        QWidget* field = createField(spec, this);
        field->setObjectName(QString::fromUtf8(spec.objectName));
        if (spec.kind == Kind::Check) {
            grid->addWidget(field, row, column + 1);
        } else {
            auto* label = new QLabel(QString::fromUtf8(spec.label), this);
            label->setBuddy(field);
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->addWidget(label, row, column);
            grid->addWidget(field, row, column + 1);
        }
        ++index;
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(index / kFieldColumns + 1, 1);
}

template <typename T> T* PatientPage::field(const char* objectName) const
{
    return findChild<T*>(QString::fromUtf8(objectName), Qt::FindDirectChildrenOnly);
}

QLineEdit* PatientPage::nameField() const
{
    return field<QLineEdit>("patient_cs_name");
}
QComboBox* PatientPage::sexField() const
{
    return field<QComboBox>("patient_cs_sex");
}
QLineEdit* PatientPage::ageField() const
{
    return field<QLineEdit>("patient_cs_age");
}
QComboBox* PatientPage::requestingDoctorField() const
{
    return field<QComboBox>("patient_cs_sqdoc");
}
QLineEdit* PatientPage::patientNumberField() const
{
    return field<QLineEdit>("patient_cs_zhuyuanno");
}

}  // namespace rezori
