/*
 * Checks the patient field table against the program schema and against the save and load code.
 * Every entry with a column must exist on patient. Its maxLength must equal the column length for
 * the two varchar types and be 0 otherwise, and the other columns the row code uses must have
 * fixed types. The later tests cover the too-long message, copying the patient part of one
 * examination into another, and a field-by-field round trip through saveColumns and fieldsFromRow.
 */
#include "core/database/schema/SchemaModel.h"
#include "record/ExaminationColumns.h"
#include "record/PatientFieldTable.h"

#include <QSqlField>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace rezori {
namespace {

using schema::Type;

const schema::Column* patientColumn(const char* name)
{
    // Returns null for a missing column, so callers assert before dereferencing.
    return schema::programSchema().column(QStringLiteral("patient"), QString::fromLatin1(name));
}

// The page accepts what the column holds: a longer text would fail on a
// server and be cut on another station.
TEST(PatientFieldTable, EveryColumnExistsWithTheLengthThePageEnforces)
{
    for (const PatientField& field : patientFieldTable()) {
        // Entries without a column are not stored, so they have no length to check.
        if (!field.column)
            continue;
        const schema::Column* column = patientColumn(field.column);
        ASSERT_NE(column, nullptr) << field.column;
        const bool limited = column->type == Type::NVarChar || column->type == Type::VarChar;
        EXPECT_EQ(field.maxLength, limited ? column->length : 0) << field.column;
    }
    // One patient number field feeds three number columns, so all three must share its length.
    const PatientField* patientNumber = patientField(&PatientFields::patientNumber);
    for (const char* name : {"menzhennum", "zhuyuannum", "tiJianNum"})
        EXPECT_EQ(patientColumn(name)->length, patientNumber->maxLength) << name;
}

// The columns the row's owner names besides the fields, with the types its
// statements rely on (marks compared with 0 and 1 are numbers, holds are bits).
TEST(PatientFieldTable, TheRowsOtherColumnsHaveTheirTypes)
{
    const std::pair<const char*, Type> columns[] = {
        {"lock", Type::Bit}, {"DOCuser", Type::NVarChar}, {"LastEditRoom", Type::NVarChar},
        {"LastEditDate", Type::DateTime}, {"SQDScaned", Type::Bit}, {"DocGH", Type::NVarChar},
        {"PrintedCount", Type::Int}, {"capReportstatus", Type::Int}, {"WeriteReportStatus", Type::Int},
        {"ReportState", Type::Bit}, {"ExFieldBit0", Type::Bit}, {"ExFieldBit1", Type::Bit},
    };
    for (const auto& [name, type] : columns) {
        const schema::Column* column = patientColumn(name);
        ASSERT_NE(column, nullptr) << name;
        EXPECT_EQ(column->type, type) << name;
    }
}

TEST(PatientFieldTable, ALengthMessageNamesTheFieldAsThePageLabelsIt)
{
    PatientFields fields;
    EXPECT_EQ(tooLongField(fields), std::nullopt);
    // 256 characters exceed the 255 limit; the message names the field by its page label.
    fields.number = QString(256, QLatin1Char('1'));
    EXPECT_EQ(tooLongField(fields), QStringLiteral("【超声号】内容过长，最多 255 个字。"));
    fields.number.clear();
    fields.examiningDoctor = QString(256, QChar(0x738B));
    EXPECT_EQ(tooLongField(fields), QStringLiteral("【检查医生】内容过长，最多 255 个字。"));
    fields.examiningDoctor.clear();
    // 5000 characters of clinical diagnosis give no message, so no limit is enforced on that field
    // here.
    fields.clinicalDiagnosis = QString(5000, QChar(0x738B));
    EXPECT_EQ(tooLongField(fields), std::nullopt);
}

TEST(PatientFieldTable, ANewExaminationOfTheSamePatientTakesThePatientNotTheExamination)
{
    PatientFields from;
    from.name = QStringLiteral("王五");
    from.numberKindIndex = 1;
    from.numberKind = QStringLiteral("住院号");
    from.patientNumber = QStringLiteral("Z9");
    from.clinicalDiagnosis = QStringLiteral("腹痛");
    from.examiningDoctor = QStringLiteral("张医生");
    from.parts = QStringLiteral("肝脏");
    from.visitCard = QStringLiteral("K1");
    PatientFields to;
    to.examiningDoctor = QStringLiteral("李医生");
    // Identity, number kind, number and clinical diagnosis copy over. The target keeps its own
    // examining doctor, and parts and visitCard stay empty.
    copySamePatient(from, to);
    EXPECT_EQ(to.name, from.name);
    EXPECT_EQ(to.numberKindIndex, 1);
    EXPECT_EQ(to.numberKind, from.numberKind);
    EXPECT_EQ(to.patientNumber, from.patientNumber);
    EXPECT_EQ(to.clinicalDiagnosis, from.clinicalDiagnosis);
    EXPECT_EQ(to.examiningDoctor, QStringLiteral("李医生"));
    EXPECT_TRUE(to.parts.isEmpty());
    EXPECT_TRUE(to.visitCard.isEmpty());
}

// Every stored field comes back as it was saved.
TEST(PatientFieldTable, SavedFieldsLoadBackThroughTheTable)
{
    PatientFields fields;
    for (const PatientField& field : patientFieldTable()) {
        // Own-rule fields are skipped. Every other field gets a distinct value, its column name
        // plus "-值", so a swapped column would show.
        if (field.rule != SaveRule::Own)
            fields.*field.value = QString::fromLatin1(field.column) + QStringLiteral("-值");
    }
    QSqlRecord row;
    for (const auto& [column, value] : saveColumns(fields, SaveContext{})) {
        // Each saved column becomes a row field of the value's own type, as a database row would
        // hold it.
        QSqlField stored(column, value.metaType());
        stored.setValue(value);
        row.append(stored);
    }
    const PatientFields loaded = fieldsFromRow(row);
    for (const PatientField& field : patientFieldTable()) {
        if (field.rule != SaveRule::Own)
            EXPECT_EQ(loaded.*field.value, fields.*field.value) << field.column;
    }
}

}  // namespace
}  // namespace rezori
