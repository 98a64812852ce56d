/*
 * Checks the registration quick list. One part copies a chosen row into patient fields; another
 * counts down before applying typed patient input. The last part searches the patient table on
 * each engine. Copy tests build rows in memory; the search test inserts four rows, dated today or
 * four days back in two rooms, and compares the returned csid lists.
 */
#include "registration/PatientInputCountDown.h"
#include "registration/QuickListCopy.h"

#include "core/database/Statement.h"
#include "core/database/TestDatabases.h"
#include "record/PatientTable.h"

#include <QSqlField>
#include <gtest/gtest.h>

namespace rezori {
namespace {

// Each field takes the value's own type, so a null string QVariant stays null in the row.
QSqlRecord rowOf(std::initializer_list<std::pair<const char*, QVariant>> values)
{
    QSqlRecord row;
    for (const auto& [column, value] : values) {
        QSqlField field(QString::fromLatin1(column), value.metaType());
        field.setValue(value);
        row.append(field);
    }
    return row;
}

TEST(QuickListCopy, NumberKindLabelFollowsTheSource)
{
    struct Case {
        const char* source;
        const char* current;
        const char* label;
        const char* number;  // the number field afterwards
    };
    // The source picks the label and the number column. An empty source keeps the current kind 住院号
    // and takes Z1. 急诊 becomes label 急诊号, and like 绿色通道 it leaves the number field as it was.
    const Case cases[] = {
        {"门诊", "住院号", "门诊号", "M1"},
        {"住院", "门诊号", "住院号", "Z1"},
        {"体检", "门诊号", "体检号", "T1"},
        {"绿色通道", "门诊号", "绿色通道", "kept"},
        {"", "住院号", "住院号", "Z1"},
        {"急诊", "门诊号", "急诊号", "kept"},
    };
    for (const Case& c : cases) {
        PatientFields fields;
        fields.numberKind = QString::fromUtf8(c.current);
        fields.patientNumber = QStringLiteral("kept");
        copyQuickListRow(rowOf({{"patientsource", QString::fromUtf8(c.source)}, {"menzhennum", QStringLiteral("M1")},
                             {"zhuyuannum", QStringLiteral("Z1")}, {"tiJianNum", QStringLiteral("T1")}}),
            fields);
        EXPECT_EQ(fields.numberKind, QString::fromUtf8(c.label)) << c.source;
        EXPECT_EQ(fields.patientNumber, QString::fromUtf8(c.number)) << c.source;
    }
}

TEST(QuickListCopy, CopiesThePatientDataAndSetsTheMarkerNegative)
{
    PatientFields fields;
    fields.hisNumber = QStringLiteral("keep-his");
    fields.marker = QStringLiteral("阳性");
    fields.examinationDate = QDateTime(QDate(2026, 12, 14), QTime(9, 30));
    // PatientHISnum is null here and Ris_PatientId empty, and the marker was 阳性 before the copy.
    copyQuickListRow(
        rowOf({{"name", QStringLiteral("张三")}, {"sex", QStringLiteral("男")}, {"age", QStringLiteral("40")},
            {"ageunit", QStringLiteral("岁")}, {"bednum", QStringLiteral("12")},
            {"TanTouXingHao", QStringLiteral("C5-1")}, {"PatientHISnum", QVariant(QMetaType(QMetaType::QString))},
            {"HisItemId", QStringLiteral("H9")}, {"Ris_PatientId", QStringLiteral("")},
            {"shenqingdoc", QStringLiteral("李医生")}, {"baogaoriqi", QStringLiteral("2026-12-01 08:00:00")},
            {"yuejingmoqi", QStringLiteral("2026-11-02 00:00:00")}, {"dizhi", QStringLiteral("某路1号")},
            {"fuzhuzhenduan", QStringLiteral("A1")}}),
        fields);
    EXPECT_EQ(fields.name, QStringLiteral("张三"));
    EXPECT_EQ(fields.bed, QStringLiteral("12"));
    EXPECT_EQ(fields.probeModel, QStringLiteral("C5-1"));
    EXPECT_EQ(fields.hisNumber, QStringLiteral("keep-his"));  // null: kept
    EXPECT_EQ(fields.hisItem, QStringLiteral("H9"));
    EXPECT_EQ(fields.requestingDoctor, QStringLiteral("李医生"));
    // Only the date comes from baogaoriqi; the field's 09:30 time is kept.
    EXPECT_EQ(fields.examinationDate, QDateTime(QDate(2026, 12, 1), QTime(9, 30)));
    EXPECT_EQ(fields.lastMenstrualPeriod, QDate(2026, 11, 2));
    EXPECT_EQ(fields.address, QStringLiteral("某路1号"));
    EXPECT_EQ(fields.auxiliaryDiagnosis, QStringLiteral("A1"));
    // The marker is set to 阴性 whatever it was before.
    EXPECT_EQ(fields.marker, QStringLiteral("阴性"));
}

TEST(PatientInput, InpatientNumberWinsAndCountDownRestarts)
{
    PatientInputCountDown countDown;
    // Each restart counts 2, 1, 0, then nothing. Round 0 stops after two presses to show that the
    // restart resets the count.
    for (int round = 0; round < 2; ++round) {
        countDown.restart();
        EXPECT_EQ(countDown.press(), 2);
        EXPECT_EQ(countDown.press(), 1);
        if (round == 0)
            continue;  // closed and reopened before the copy
        EXPECT_EQ(countDown.press(), 0);
        EXPECT_EQ(countDown.press(), std::nullopt);
    }
    PatientFields fields;
    // With both an outpatient M7 and an inpatient Z7 number given, Z7 is used and the kind becomes
    // 住院号.
    applyPatientInput({QStringLiteral("王五"), QStringLiteral("8"), QStringLiteral("男"), QStringLiteral("M7"),
                          QStringLiteral("Z7"), QStringLiteral("内科"), QStringLiteral("赵医生")},
        fields);
    EXPECT_EQ(fields.patientNumber, QStringLiteral("Z7"));
    EXPECT_EQ(fields.numberKind, QStringLiteral("住院号"));
    EXPECT_EQ(fields.requestingDoctor, QStringLiteral("赵医生"));
}

class QuickListSearchTest : public ::testing::TestWithParam<DatabaseEngine> { };

TEST_P(QuickListSearchTest, CriteriaAndRoomChooseTheRows)
{
    const test::ScratchDatabase database(GetParam());
    const std::unique_ptr<Connection> connection = database.connect();
    test::createProgramTables(*connection, {schema::Database::Main});
    const PatientTable table(*connection);
    const QDateTime now = QDateTime::currentDateTime();
    struct Row {
        const char* csid;
        const char* name;
        const char* sex;
        const char* room;
        int daysAgo;
    };
    // Q2 is in another room, Q3 has another name and sex, and Q4 is four days old.
    for (const Row& r : {Row {"Q1", "张三", "男", "B超1", 0}, Row {"Q2", "张三", "男", "B超2", 0},
             Row {"Q3", "李四", "女", "B超1", 0}, Row {"Q4", "张三", "男", "B超1", 4}}) {
        NewExaminationRow row;
        row.csid = QString::fromUtf8(r.csid);
        row.name = QString::fromUtf8(r.name);
        row.sex = QString::fromUtf8(r.sex);
        row.workRoomName = QString::fromUtf8(r.room);
        row.examinationDate = now.addDays(-r.daysAgo);
        table.insert(row);
    }
    auto numbers = [&](const QuickListCriteria& criteria) {
        QStringList result;
        for (const QSqlRecord& row : table.quickList(criteria))
            result << row.value(QStringLiteral("csid")).toString();
        return result;
    };
    const QDate today = QDate::currentDate();
    // Today, 张三, room B超1: only Q1.
    EXPECT_EQ(numbers({today, today, QStringLiteral("张三"), {}, {}, QStringLiteral("B超1")}),
        QStringList {QStringLiteral("Q1")});
    // Five days back, 张三, male, any room: Q4, Q2 and Q1, in exactly that order.
    EXPECT_EQ(numbers({today.addDays(-5), today, QStringLiteral("张三"), {}, QStringLiteral("男"), {}}),
        (QStringList {QStringLiteral("Q4"), QStringLiteral("Q2"), QStringLiteral("Q1")}));
    // Quote-laden text as the name must match nothing, showing it is bound as a value.
    EXPECT_EQ(numbers({today, today, QStringLiteral("' or ''='"), {}, {}, {}}), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Engines, QuickListSearchTest, ::testing::ValuesIn(test::testEngines()),
    [](const auto& info) { return test::engineName(info.param); });

}  // namespace
}  // namespace rezori
