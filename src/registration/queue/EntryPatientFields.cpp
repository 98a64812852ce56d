/*
 * Builds the patient panel's values from a queue entry row in two passes. First a copy of the
 * panel is cleared and filled column by column through the member-pointer table kEntryFields. Then
 * the presence of the entry's outpatient, inpatient and record numbers picks one row of
 * kNumberRules, which sets the patient number, kind and source.
 */
#include "registration/queue/EntryPatientFields.h"

namespace rezori {

namespace {

struct EntryField {
    const char* column;
    QString PatientFields::*field;
};

// Fields absent from the clearing list, such as address, idCard and hisItem, keep the panel's
// value when the entry's column is empty.
const EntryField kEntryFields[] = {
    {"patientname", &PatientFields::name},
    {"sex", &PatientFields::sex},
    {"age", &PatientFields::age},
    {"ageunit", &PatientFields::ageUnit},
    {"LinChuang_Keshi", &PatientFields::department},
    {"linchuang_Doctor", &PatientFields::requestingDoctor},
    {"bed_Hao", &PatientFields::bed},
    {"checkPart", &PatientFields::parts},
    {"LinChuang_ZhengDuan", &PatientFields::clinicalDiagnosis},
    {"LianXiFangShi", &PatientFields::telephone},
    {"address", &PatientFields::address},
    {"idcardNo", &PatientFields::idCard},
    {"ybkh", &PatientFields::socialInsurance},
    {"itemCodes", &PatientFields::hisItem},
};

// The number an entry brings, by which of its numbers are present.
struct NumberRule {
    bool outpatient;  // menzhenhao
    bool inpatient;  // ZhuYuanHao
    bool record;  // DanganHao
    int kind;  // index into kNumberKinds; -1 keeps the panel's kind and source
    const char* source;
    const char* numberColumn;  // nullptr: the panel's patient id
};

// Each row's three flags form a distinct combination, so at most one rule matches. Combinations
// not listed, such as all three numbers present, match none and leave the number cleared.
constexpr NumberRule kNumberRules[] = {
    {false, false, false, 0, "门诊", nullptr},
    {false, false, true, 2, "体检", "DanganHao"},
    {false, true, false, 1, "住院", "ZhuYuanHao"},
    {true, false, false, 0, "门诊", "menzhenhao"},
    {true, true, false, -1, nullptr, "menzhenhao"},
};

// A column the record lacks gives an invalid QVariant, which reads as an empty string.
QString value(const QSqlRecord& entry, const char* column)
{
    return entry.value(QString::fromLatin1(column)).toString().trimmed();
}

}  // namespace

PatientFields patientFieldsFromEntry(const QSqlRecord& entry, PatientFields panel)
{
    for (QString* cleared : {&panel.name, &panel.sex, &panel.age, &panel.ageUnit, &panel.department,
             &panel.requestingDoctor, &panel.source, &panel.bed, &panel.patientNumber, &panel.parts, &panel.telephone,
             &panel.clinicalDiagnosis, &panel.socialInsurance})
        cleared->clear();
    for (const EntryField& field : kEntryFields) {
        const QString text = value(entry, field.column);
        if (!text.isEmpty())
            panel.*field.field = text;
    }

    const bool outpatient = !value(entry, "menzhenhao").isEmpty();
    const bool inpatient = !value(entry, "ZhuYuanHao").isEmpty();
    const bool record = !value(entry, "DanganHao").isEmpty();
    for (const NumberRule& rule : kNumberRules) {
        if (rule.outpatient != outpatient || rule.inpatient != inpatient || rule.record != record)
            continue;
        // Example: an entry with only ZhuYuanHao present matches the third rule, so the number is
        // that column's value, the kind index is 1 and the source is 住院.
        panel.patientNumber = rule.numberColumn ? value(entry, rule.numberColumn) : panel.patientId;
        if (rule.kind >= 0) {
            panel.numberKindIndex = rule.kind;
            panel.numberKind = QString::fromUtf8(kNumberKinds[rule.kind]);
            panel.source = QString::fromUtf8(rule.source);
        }
    }
    return panel;
}

}  // namespace rezori
