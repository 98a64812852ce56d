/*
 * Reads a patient row into trimmed texts and lays out the findings tab's text from them, accepting
 * rows that lack some columns.
 */
#include "archive/CaseSummary.h"

#include <QVariant>

namespace rezori {

namespace {

QString text(const QSqlRecord& row, const char* column)
{
    // indexOf gives -1 for a column the row lacks, and that yields an empty text instead of a
    // failed lookup.
    const int index = row.indexOf(QString::fromLatin1(column));
    return index < 0 ? QString() : row.value(index).toString().trimmed();
}

}  // namespace

TPatient TPatient::of(const QSqlRecord& row)
{
    // The order here must follow TPatient's fields: bednum, then zhuyuannum before menzhennum,
    // which match bed, inpatientNumber and outpatientNumber.
    return {text(row, "csid"), text(row, "name"), text(row, "sex"), text(row, "age"), text(row, "ageunit"),
        text(row, "patientsource"), text(row, "bednum"), text(row, "zhuyuannum"), text(row, "menzhennum"),
        text(row, "shenqingdoc"), text(row, "songjianpart"), text(row, "shebeixinghao"), text(row, "jianchapart"),
        text(row, "imagepath")};
}

QString caseSummaryText(const QSqlRecord& row)
{
    const TPatient patient = TPatient::of(row);
    QStringList lines;
    lines << QStringLiteral("【检查号】:") + patient.csid + QStringLiteral("    【姓名】:") + patient.name
            + QStringLiteral("   【性别】:") + patient.sex + QStringLiteral("   【年龄】:") + patient.age
        << QStringLiteral("【病人来源】:") + patient.patientSource + QStringLiteral("    【门诊号】:")
            + patient.outpatientNumber + QStringLiteral("   【住院号】:") + patient.inpatientNumber
            + QStringLiteral("   【床号】:") + patient.bed
        << QStringLiteral("【申请科室】:") + patient.department + QStringLiteral("    【申请医师】:")
            + patient.requestingDoctor
        << QStringLiteral("【检查部位】:") + patient.part
        << QStringLiteral(" ━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━") << QString()
        << QStringLiteral("【检查所见】:") + text(row, "jinchasuojian") << QString() << QStringLiteral("【检查结论】:")
        << QString() << text(row, "jianchajielun");
    // The empty QStrings make the blank lines around the findings and the conclusion; the joined
    // text ends without a trailing newline.
    return lines.join(QLatin1Char('\n'));
}

}  // namespace rezori
