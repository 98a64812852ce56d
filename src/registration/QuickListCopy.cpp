/*
 * Copies a quick-list database row into PatientFields in a fixed order. Plain columns go through
 * member-pointer tables. Then comes the number picked by the number-kind label, which follows from
 * the patient source, then the HIS and patient ids when present, the later text columns and the
 * dates. setPatientSource and numberKindForSource also serve on their own to keep the source and
 * its number-kind label in step.
 */
#include "registration/QuickListCopy.h"

#include "core/database/Dialect.h"

namespace rezori {

namespace {

// A missing column reads as an empty string rather than failing, so a row without a column still
// copies.
QString text(const QSqlRecord& row, const char* column)
{
    const int index = row.indexOf(QString::fromLatin1(column));
    return index < 0 ? QString() : row.value(index).toString();
}

// Unlike text(), a present but empty value counts here; a null value or a missing column does not.
bool present(const QSqlRecord& row, const char* column)
{
    const int index = row.indexOf(QString::fromLatin1(column));
    return index >= 0 && !row.isNull(index);
}

// Columns copied as they stand, in the order the copy runs.
struct CopiedColumn {
    const char* column;
    // A pointer to a QString member, so one loop can assign every column of a table.
    QString PatientFields::*field;
};

// These are copied first because the source read here decides which number kind the next step
// uses.
const CopiedColumn kPanelColumns[] = {
    {"TanTouXingHao", &PatientFields::probeModel},
    {"jzCardNO", &PatientFields::visitCard},
    {"BingQu", &PatientFields::ward},
    {"tixing", &PatientFields::bodyShape},
    {"TanTouRate", &PatientFields::probeFrequency},
    {"name", &PatientFields::name},
    {"sex", &PatientFields::sex},
    {"age", &PatientFields::age},
    {"ageunit", &PatientFields::ageUnit},
    {"songjianpart", &PatientFields::department},
    {"patientsource", &PatientFields::source},
    {"bednum", &PatientFields::bed},
};

const CopiedColumn kLaterColumns[] = {
    {"shenqingdoc", &PatientFields::requestingDoctor},
    {"linchuanzhenduan", &PatientFields::clinicalDiagnosis},
    {"jianchadoc", &PatientFields::examiningDoctor},
    {"baogaodoc", &PatientFields::reportingDoctor},
    {"hunfou", &PatientFields::maritalState},
    {"yunci", &PatientFields::pregnancies},
    {"canci", &PatientFields::births},
    {"yunqiz", &PatientFields::gestationWeeks},
    {"yunqit", &PatientFields::gestationDays},
    {"telnum", &PatientFields::telephone},
    {"dizhi", &PatientFields::address},
    {"shebalhao", &PatientFields::socialInsurance},
    {"fuzhuzhenduan", &PatientFields::auxiliaryDiagnosis},
    {"shebeixinghao", &PatientFields::device},
};

// The number column of each number kind.
const std::pair<const char*, const char*> kNumberColumns[]
    = {{"门诊号", "menzhennum"}, {"住院号", "zhuyuannum"}, {"体检号", "tiJianNum"}};

}  // namespace

QString numberKindForSource(const QString& source, const QString& current)
{
    const QString green = QStringLiteral("绿色通道");
    if (source.isEmpty())
        return current;
    return source == green ? green : source + QStringLiteral("号");
}

void setPatientSource(const QString& source, PatientFields& fields)
{
    fields.source = source;
    fields.numberKind = numberKindForSource(source, fields.numberKind);
    // The index stays -1 when the label is none of kNumberKinds, as for 绿色通道.
    fields.numberKindIndex = -1;
    for (int i = 0; i < int(std::size(kNumberKinds)); ++i) {
        if (fields.numberKind == QString::fromUtf8(kNumberKinds[i]))
            fields.numberKindIndex = i;
    }
}

void copyQuickListRow(const QSqlRecord& row, PatientFields& fields)
{
    for (const CopiedColumn& copied : kPanelColumns)
        fields.*copied.field = text(row, copied.column);
    // Applies the source just copied again, so numberKind and numberKindIndex follow the row
    // rather than what the fields held before.
    setPatientSource(fields.source, fields);
    // Only the number column that matches the label is read. An empty number leaves the current
    // patientNumber as it was.
    for (const auto& [kind, column] : kNumberColumns) {
        if (fields.numberKind == QString::fromUtf8(kind) && !text(row, column).isEmpty())
            fields.patientNumber = text(row, column);
    }
    // The HIS number and item are overwritten only when the row holds a non-null value; a null
    // keeps what was already in the fields.
    if (present(row, "PatientHISnum"))
        fields.hisNumber = text(row, "PatientHISnum");
    if (present(row, "HisItemId"))
        fields.hisItem = text(row, "HisItemId");
    if (!text(row, "Ris_PatientId").isEmpty())
        fields.patientId = text(row, "Ris_PatientId");
    for (const CopiedColumn& copied : kLaterColumns)
        fields.*copied.field = text(row, copied.column);
    // Only the date is taken from the row; the time of day already in the fields is kept.
    const QDateTime examined = readDateTime(row.value(QStringLiteral("baogaoriqi")));
    if (examined.isValid())
        fields.examinationDate = QDateTime(examined.date(), fields.examinationDate.time());
    const QDateTime period = readDateTime(row.value(QStringLiteral("yuejingmoqi")));
    // A missing or unreadable period clears the date rather than keeping the old one.
    fields.lastMenstrualPeriod = period.isValid() ? period.date() : QDate();
    fields.marker = QStringLiteral("阴性");
}

}  // namespace rezori
