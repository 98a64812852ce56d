/*
 * Maps between the patient page's fields and the columns of an examination row. saveColumns walks
 * the shared field table, applying each field's save rule, then adds the columns with logic of
 * their own (source, number columns, fee, dates, room, report texts and measurements) through
 * ColumnWriter. fieldsFromRow and textsFromRow read a row back the other way. feeText and feeValue
 * convert fees between stored numeric text and what the page shows.
 */
#include "record/ExaminationColumns.h"

#include "core/database/Dialect.h"
#include "record/PatientFieldTable.h"

#include <QRegularExpression>

namespace rezori {

namespace {

// Collects columns in first-write order; writing a column again replaces its value in place, so
// the later value wins without the column moving.
class ColumnWriter {
public:
    void set(const char* column, const QVariant& value)
    {
        const QString name = QString::fromLatin1(column);
        for (auto& [existing, stored] : columns_) {
            if (existing == name) {
                stored = value;
                return;
            }
        }
        columns_.append({name, value});
    }

    // Written only when the field holds text: an empty field keeps the stored value.
    void setWhenSet(const char* column, const QString& value)
    {
        if (!value.isEmpty())
            set(column, value);
    }

    SaveColumns take() { return std::move(columns_); }

private:
    SaveColumns columns_;
};

// The number columns by number kind; the two others get a single blank.
struct NumberKindColumn {
    const char* kind;
    const char* column;
};

// 就诊卡 stores its number in menzhennum, the same column as 门诊号.
constexpr NumberKindColumn kNumberKindColumns[] = {
    {"门诊号", "menzhennum"},
    {"住院号", "zhuyuannum"},
    {"体检号", "tiJianNum"},
    {"就诊卡", "menzhennum"},
};

constexpr const char* kNumberColumns[] = {"menzhennum", "zhuyuannum", "tiJianNum"};

// Indexes 0 and 3 both store 门诊, and index 4 stores 绿色通道.
constexpr const char* kSourceOfKind[] = {"门诊", "住院", "体检", "门诊", "绿色通道"};

QString text(const QSqlRecord& row, const char* column)
{
    const int index = row.indexOf(QString::fromLatin1(column));
    // A missing column and a NULL value both read as an empty string.
    return index < 0 || row.isNull(index) ? QString() : row.value(index).toString();
}

}  // namespace

QString sourceOfNumberKind(int index)
{
    // An out-of-range index falls back to the first source: sourceOfNumberKind(7) gives 门诊.
    if (index < 0 || index >= int(std::size(kSourceOfKind)))
        return QString::fromUtf8(kSourceOfKind[0]);
    return QString::fromUtf8(kSourceOfKind[index]);
}

QString feeText(const QVariant& stored)
{
    QString fee = stored.toString().trimmed();
    // Zeros are stripped only when there is a decimal point, so 100 stays 100 while 120.5000
    // becomes 120.5 and 120.0000 becomes 120.
    if (fee.contains(QLatin1Char('.'))) {
        while (fee.endsWith(QLatin1Char('0')))
            fee.chop(1);
        if (fee.endsWith(QLatin1Char('.')))
            fee.chop(1);
    }
    // An empty or NULL stored value shows as 0.
    return fee.isEmpty() ? QStringLiteral("0") : fee;
}

std::optional<QString> feeValue(const QString& typed)
{
    // Up to 15 integer digits and up to 4 decimals with an optional leading minus; anything else,
    // such as 1.23456 or 1,5, gives nullopt.
    static const QRegularExpression amount(QStringLiteral("^(-?)(\\d{1,15})(?:\\.(\\d{1,4}))?$"));
    const QRegularExpressionMatch match = amount.match(typed.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const QString decimals = match.captured(3).leftJustified(4, QLatin1Char('0'));
    // Leading zeros go through toLongLong and the decimals are padded to four: 007.5 becomes
    // 7.5000 and -3 becomes -3.0000.
    return match.captured(1) + QString::number(match.captured(2).toLongLong()) + QLatin1Char('.') + decimals;
}

SaveColumns saveColumns(const PatientFields& fields, const SaveContext& context)
{
    ColumnWriter write;
    for (const PatientField& field : patientFieldTable()) {
        const QString& value = fields.*field.value;
        switch (field.rule) {
        case SaveRule::WhenSet:
            // Only the number field is trimmed before the when-set check, so a number of blanks
            // alone is not written.
            write.setWhenSet(field.column, field.value == &PatientFields::number ? value.trimmed() : value);
            break;
        case SaveRule::Always:
            write.set(field.column, value);
            break;
        case SaveRule::BlankWhenEmpty:
            // An empty BlankWhenEmpty field stores a single blank rather than an empty string.
            write.set(field.column, value.isEmpty() ? QStringLiteral(" ") : value);
            break;
        case SaveRule::Own:
            break;
        }
    }
    // These columns are written after the table's fields; if the table also names one of them,
    // this later value replaces it.
    write.set("patientsource", sourceOfNumberKind(fields.numberKindIndex));
    // Without a patient id the trimmed examination number is stored.
    write.set("Ris_PatientId", fields.patientId.isEmpty() ? fields.number.trimmed() : fields.patientId);
    if (!fields.patientNumber.isEmpty()) {
        // Example: kind 住院号 writes the number into zhuyuannum and a blank into menzhennum and
        // tiJianNum; a kind not in the table writes none of these columns.
        for (const NumberKindColumn& kind : kNumberKindColumns) {
            if (fields.numberKind != QString::fromUtf8(kind.kind))
                continue;
            for (const char* column : kNumberColumns)
                write.set(column, qstrcmp(column, kind.column) == 0 ? fields.patientNumber : QStringLiteral(" "));
        }
    }
    // partnum is written as an integer; text that toInt cannot read gives 0.
    if (!fields.partCount.trimmed().isEmpty())
        write.set("partnum", fields.partCount.trimmed().toInt());
    // A fee that is not an amount leaves money out, so the stored value stays.
    if (const std::optional<QString> fee = feeValue(fields.fee))
        write.set("money", *fee);
    if (fields.examinationDate.isValid())
        write.set("baogaoriqi", fields.examinationDate);
    if (fields.lastMenstrualPeriod.isValid())
        write.set("yuejingmoqi", QDateTime(fields.lastMenstrualPeriod, QTime(0, 0)));
    write.set("BSuiFang", fields.followUp);
    write.set("ExFiedInt1", context.stripImageCount);
    // A row opened from another room keeps that room; otherwise this station's room is stored.
    write.set("WorkRoomName",
        !context.openedRoom.isEmpty() && context.openedRoom != context.room ? context.openedRoom : context.room);
    // RTF texts are written only when present, so a save without them keeps the stored RTF.
    if (context.texts.findingsRtf)
        write.set("rtf_suoJian", *context.texts.findingsRtf);
    if (context.texts.conclusionRtf)
        write.set("rtf_jieLun", *context.texts.conclusionRtf);
    write.set("jinchasuojian", context.texts.findings);
    write.set("jianchajielun", context.texts.conclusion);
    write.set("jianyi", context.texts.advice);
    write.setWhenSet("rep_format", context.reportFormat);
    write.set("imagepath", context.imageSubPath);
    write.set("RecordPath", context.recordingSubPath);
    write.setWhenSet("ExFiedNvarchar0", context.texts.criticalValue);
    if (const std::optional<MeasurementTexts>& measured = context.texts.measurements) {
        write.set("CeLiang_txt", measured->text);
        write.set("CEGridFileName_mod", measured->gridTemplate);
        write.set("CeLiangGrid", measured->gridCsv);
        write.set("CeLiang_Rtf", measured->wordTableRtf);
    }
    return write.take();
}

PatientFields fieldsFromRow(const QSqlRecord& row)
{
    PatientFields fields;
    for (const PatientField& field : patientFieldTable()) {
        if (field.rule == SaveRule::Own)
            continue;
        const QString stored = text(row, field.column);
        // BlankWhenEmpty columns are trimmed, so the stored single blank reads back as empty.
        fields.*field.value = field.rule == SaveRule::BlankWhenEmpty ? stored.trimmed() : stored;
    }

    const QString source = text(row, "patientsource").trimmed();
    fields.source = source;
    fields.numberKind = QString::fromUtf8(kNumberKinds[0]);
    fields.numberKindIndex = 0;
    // The source gets 号 appended to match a number kind, e.g. 住院 looks for 住院号, while 绿色通道 is
    // compared as it stands. An unmatched source keeps kind index 0.
    if (!source.isEmpty()) {
        const QString kind = source == QStringLiteral("绿色通道") ? source : source + QStringLiteral("号");
        for (int index = 0; index < int(std::size(kNumberKinds)); ++index) {
            if (kind == QString::fromUtf8(kNumberKinds[index])) {
                fields.numberKind = kind;
                fields.numberKindIndex = index;
            }
        }
    }
    // The number is read only from the column of the row's kind; a blank column there leaves
    // patientNumber empty.
    for (const NumberKindColumn& kind : kNumberKindColumns) {
        const QString stored = text(row, kind.column);
        if (fields.numberKind == QString::fromUtf8(kind.kind) && !stored.trimmed().isEmpty()) {
            fields.patientNumber = stored;
            break;
        }
    }
    fields.patientId = text(row, "Ris_PatientId");
    fields.partCount = text(row, "partnum");
    fields.fee = feeText(row.value(QStringLiteral("money")));
    fields.examinationDate = readDateTime(row.value(QStringLiteral("baogaoriqi")));
    // Only the date part is kept; saveColumns stores it back at midnight.
    fields.lastMenstrualPeriod = readDateTime(row.value(QStringLiteral("yuejingmoqi"))).date();
    fields.followUp = row.value(QStringLiteral("BSuiFang")).toBool();
    fields.repeatExamination = row.value(QStringLiteral("DoubleCheck")).toBool();
    return fields;
}

ReportTexts textsFromRow(const QSqlRecord& row)
{
    ReportTexts texts;
    texts.findings = text(row, "jinchasuojian").trimmed();
    texts.conclusion = text(row, "jianchajielun").trimmed();
    const QString findingsRtf = text(row, "rtf_suoJian");
    const QString conclusionRtf = text(row, "rtf_jieLun");
    // Empty RTF columns stay nullopt rather than becoming empty strings.
    if (!findingsRtf.isEmpty())
        texts.findingsRtf = findingsRtf;
    if (!conclusionRtf.isEmpty())
        texts.conclusionRtf = conclusionRtf;
    texts.advice = text(row, "jianyi");
    texts.criticalValue = text(row, "ExFiedNvarchar0");
    // Measurements are always set, even when every column is empty; only the grid template name is
    // trimmed.
    texts.measurements = MeasurementTexts {
        text(row, "CeLiang_txt"), text(row, "CEGridFileName_mod").trimmed(), text(row, "CeLiangGrid"), text(row, "CeLiang_Rtf")};
    return texts;
}

}  // namespace rezori
