/*
 * Checks the pure record helpers with literal inputs and exact expected outputs. They cover
 * examination numbers built from a date, a counter and a format, and the backslash-separated image
 * sub-path. They also cover the columns a save writes for given patient fields, fee text in and
 * out of its stored fixed-point form, and fields read back from a database row. A small lookup
 * helper lets the save tests tell a column that was not written apart from one written empty.
 */
#include "record/ExaminationColumns.h"
#include "record/ExaminationNumber.h"
#include "record/ImageSubPath.h"

#include <QSqlField>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace rezori {
namespace {

TEST(ExaminationNumber, FollowsTheFormat)
{
    // A fixed moment keeps every formatted number deterministic; its time 14:32:07 becomes the
    // suffix "_143207" checked below.
    const QDateTime may6(QDate(2024, 5, 6), QTime(14, 32, 7));
    struct Case {
        Tcsno format;
        int counter;
        const char* number;
    };
    // A default Tcsno yields "cs-2024-05-06-17". "US" with no separator and yyyymmdd joins prefix,
    // 20240506 and counter 3. "B" with "/" puts the separator between prefix, the yymmdd date
    // 240506 and counter 120.
    const Case cases[] = {
        {Tcsno{}, 17, "cs-2024-05-06-17"},
        {Tcsno{QStringLiteral("US"), QString(), QStringLiteral("yyyymmdd"), 0}, 3, "US202405063"},
        {Tcsno{QStringLiteral("B"), QStringLiteral("/"), QStringLiteral("yymmdd"), 0}, 120, "B/240506/120"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.format.numberFor(may6, c.counter), QString::fromUtf8(c.number));
    EXPECT_EQ(numberWithTimeSuffix(QStringLiteral("cs-2024-05-06-17"), may6), QStringLiteral("cs-2024-05-06-17_143207"));
}

TEST(ImageSubPath, IsTheWindowsFormOfPrefixTimeAndRandom)
{
    // Prefix "cs" and 2026-12-13 09:05:02 with random 1234 give year, month and day as path parts,
    // then the time digits 090502 followed by 1234.
    EXPECT_EQ(imageSubPath(QStringLiteral("cs"), QDateTime(QDate(2026, 12, 13), QTime(9, 5, 2)), 1234),
        QStringLiteral("\\cs\\2026\\12\\13\\0905021234"));
    // A stored path under the server root loses that root; an already relative path comes back
    // unchanged.
    EXPECT_EQ(subPathOfStored(QStringLiteral("\\\\srv\\img\\cs\\2026\\1"), QStringLiteral("\\\\srv\\img")),
        QStringLiteral("\\cs\\2026\\1"));
    EXPECT_EQ(subPathOfStored(QStringLiteral("\\cs\\2026\\1"), QStringLiteral("\\\\srv\\img")), QStringLiteral("\\cs\\2026\\1"));
}

// Returns the value of the first column with exactly this name, or an invalid QVariant when the
// save leaves the column out.
QVariant valueOf(const SaveColumns& columns, const char* name)
{
    for (const auto& [column, value] : columns) {
        if (column == QLatin1String(name))
            return value;
    }
    return QVariant();
}

TEST(SaveColumns, NumberKindsFillOneNumberColumnAndBlankTheOthers)
{
    struct Case {
        int kindIndex;
        const char* kind;
        const char* menzhen;
        const char* zhuyuan;
        const char* tijian;
        const char* source;
    };
    // Per kind index and label: which number column gets "123", which get a single space, and the
    // patient source. Kind 3 fills the outpatient column and source like kind 0. For kind 4,
    // nullptr means the column is not written at all.
    const Case cases[] = {
        {0, "门诊号", "123", " ", " ", "门诊"},
        {1, "住院号", " ", "123", " ", "住院"},
        {2, "体检号", " ", " ", "123", "体检"},
        {3, "就诊卡", "123", " ", " ", "门诊"},
        {4, "绿色通道", nullptr, nullptr, nullptr, "绿色通道"},
    };
    for (const Case& c : cases) {
        // Only the kind and the number vary, so each column's value follows from the kind alone.
        PatientFields fields;
        fields.number = QStringLiteral("cs-1");
        fields.numberKindIndex = c.kindIndex;
        fields.numberKind = QString::fromUtf8(c.kind);
        fields.patientNumber = QStringLiteral("123");
        const SaveColumns columns = saveColumns(fields, SaveContext{});
        auto expect = [&](const char* column, const char* value) {
            if (value)
                EXPECT_EQ(valueOf(columns, column).toString(), QString::fromUtf8(value)) << c.kind << " " << column;
            else
                EXPECT_FALSE(valueOf(columns, column).isValid()) << c.kind << " " << column;
        };
        expect("menzhennum", c.menzhen);
        expect("zhuyuannum", c.zhuyuan);
        expect("tiJianNum", c.tijian);
        expect("patientsource", c.source);
    }
}

TEST(SaveColumns, EmptyFieldsKeepStoredValuesExceptTheAlwaysWrittenOnes)
{
    PatientFields fields;
    fields.number = QStringLiteral("cs-1");
    fields.name = QStringLiteral("张三");
    SaveContext context;
    context.room = QStringLiteral("超声一室");
    context.openedRoom = QStringLiteral("超声二室");
    const SaveColumns columns = saveColumns(fields, context);
    EXPECT_FALSE(valueOf(columns, "bednum").isValid());      // written only when set
    EXPECT_EQ(valueOf(columns, "dizhi").toString(), QString());  // address and telephone are always written
    EXPECT_TRUE(valueOf(columns, "dizhi").isValid());
    // An empty HuiZhenDoc is written as one space rather than left out.
    EXPECT_EQ(valueOf(columns, "HuiZhenDoc").toString(), QStringLiteral(" "));
    EXPECT_EQ(valueOf(columns, "Ris_PatientId").toString(), QStringLiteral("cs-1"));  // an empty patient ID takes the number
    EXPECT_EQ(valueOf(columns, "WorkRoomName").toString(), QStringLiteral("超声二室"));  // the room that opened it stays
    EXPECT_FALSE(valueOf(columns, "rtf_suoJian").isValid());  // no RTF from the editors: stored RTF kept
}

TEST(SaveColumns, AFeeIsFixedPointText)
{
    // A typed amount is trimmed and stored with four decimals, so " 12.34 " becomes "12.3400".
    const std::pair<const char*, const char*> amounts[] = {{"120", "120.0000"}, {"0.5", "0.5000"}, {" 12.34 ", "12.3400"}};
    for (const auto& [typed, stored] : amounts)
        EXPECT_EQ(feeValue(QString::fromLatin1(typed)), QString::fromLatin1(stored)) << typed;
    // Non-numeric text, more than four decimals, exponent form and empty text all give no stored
    // value.
    for (const char* typed : {"abc", "1.23456", "1e3", ""})
        EXPECT_EQ(feeValue(QString::fromLatin1(typed)), std::nullopt) << typed;
    // Shown text drops trailing zeros and a bare decimal point: "120.5000" becomes "120.5" and
    // "0.0000" becomes "0".
    EXPECT_EQ(feeText(QStringLiteral("120.5000")), QStringLiteral("120.5"));
    EXPECT_EQ(feeText(QStringLiteral("0.0000")), QStringLiteral("0"));
}

TEST(FieldsFromRow, ReadTheNumberOfTheKindTheSourceNames)
{
    QSqlRecord row;
    // Every column is declared as a string. tiJianNum and csid stay null.
    for (const char* column : {"patientsource", "menzhennum", "zhuyuannum", "tiJianNum", "money", "csid"})
        row.append(QSqlField(QString::fromLatin1(column), QMetaType(QMetaType::QString)));
    row.setValue(QStringLiteral("patientsource"), QStringLiteral("住院"));
    row.setValue(QStringLiteral("menzhennum"), QStringLiteral(" "));
    row.setValue(QStringLiteral("zhuyuannum"), QStringLiteral("Z88"));
    row.setValue(QStringLiteral("money"), QStringLiteral("80.0000"));
    // Source 住院 picks zhuyuannum, so the blank menzhennum is ignored. The kind becomes 住院号 at
    // index 1, and money 80.0000 reads as fee 80.
    const PatientFields fields = fieldsFromRow(row);
    EXPECT_EQ(fields.numberKind, QStringLiteral("住院号"));
    EXPECT_EQ(fields.numberKindIndex, 1);
    EXPECT_EQ(fields.patientNumber, QStringLiteral("Z88"));
    EXPECT_EQ(fields.fee, QStringLiteral("80"));
}

}  // namespace
}  // namespace rezori
