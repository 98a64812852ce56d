/*
 * Checks the pure text builders used when calling patients. They cover the call message, the
 * last-call line, the voice prefix, how the first ten waiting patients are drawn from SQL rows,
 * and how the door-screen text is assembled. The rows helper builds QSqlRecord values in memory,
 * so no database is needed. Door-screen text is produced in two steps: roomScreenItems orders the
 * "number^name" items (the called patient first), then roomScreenText fills the templates, or
 * gives no text when an item cannot be split.
 */
#include "registration/calling/CallTexts.h"

#include "core/text/QtPrinters.h"

#include <QSqlField>
#include <gtest/gtest.h>

namespace rezori {
namespace {

// Each input is "number^name". The number is everything before the first caret and the name is
// everything after it, with whitespace kept, so " N3 ^ 病人3 " gives " N3 " and " 病人3 ". Tests of
// firstTenPatients can therefore show that it trims both parts.
QList<QSqlRecord> rows(const QStringList& numbersAndNames)
{
    QList<QSqlRecord> result;
    for (const QString& item : numbersAndNames) {
        QSqlRecord record;
        // The zdlid field is appended but never set, so it stays null. The append order matters
        // because setValue addresses the number and name by index 1 and 2.
        record.append(QSqlField(QStringLiteral("zdlid"), QMetaType(QMetaType::Int)));
        record.append(QSqlField(QStringLiteral("排队号"), QMetaType(QMetaType::QString)));
        record.append(QSqlField(QStringLiteral("病人姓名"), QMetaType(QMetaType::QString)));
        record.setValue(1, item.section(QLatin1Char('^'), 0, 0));
        record.setValue(2, item.section(QLatin1Char('^'), 1));
        result.append(record);
    }
    return result;
}

TEST(CallTextsTest, CallMessageAndLastCallLine)
{
    // The expected text shows that number and name are trimmed, while the entry id 17 is written
    // as it is after ZDID.
    EXPECT_EQ(callMessage(17, QStringLiteral(" A012 "), QStringLiteral(" 张三 "), QStringLiteral("超声一室")),
        QStringLiteral("ZDHJ^ZDID:17^PDHM:A012^NAME:张三^ZSNM:超声一室"));
    // The expected line has two spaces before "预约", and the loop below checks that same gap for
    // both the "否" and the null flag.
    EXPECT_EQ(lastCallInformation(QStringLiteral("A012"), QStringLiteral("张三"), QStringLiteral("超声一室"),
                  QStringLiteral("急诊"), QStringLiteral("是")),
        QStringLiteral("排队号: A012 姓名: 张三 诊室: 超声一室 优先级: 急诊  预约: 是"));
    // A NULL appointment flag reads as no appointment.
    for (const QString& appointment : {QStringLiteral("否"), QString()}) {
        EXPECT_TRUE(lastCallInformation({}, {}, {}, {}, appointment).endsWith(QStringLiteral("  预约: 否")))
            << appointment.toStdString();
    }
    EXPECT_EQ(voiceMessage(QStringLiteral("请张三到3号诊室")), QStringLiteral("HINT请张三到3号诊室"));
}

TEST(CallTextsTest, FirstTenTakesTheFirstRowsOfEachListTrimmed)
{
    QStringList twelve;
    for (int i = 1; i <= 12; ++i)
        twelve.append(QStringLiteral(" N%1 ^ 病人%1 ").arg(i));
    // This gives a one-row emergency list, an empty appointment list and twelve normal rows, each
    // padded with spaces around the number and the name.
    const THJFirstTenPatient patients = firstTenPatients(rows({QStringLiteral("E1^急一")}), {}, rows(twelve));

    EXPECT_EQ(patients.emergency, QStringLiteral("E1^急一"));
    // An empty list yields an empty string rather than separators.
    EXPECT_EQ(patients.appointment, QString());
    const QStringList normal = patients.normal.split(QLatin1Char(';'));
    // The twelve rows are cut to ten joined by ';'. The first and last items show that the order
    // is kept and that both parts are trimmed.
    ASSERT_EQ(normal.size(), 10);
    EXPECT_EQ(normal.first(), QStringLiteral("N1^病人1"));
    EXPECT_EQ(normal.last(), QStringLiteral("N10^病人10"));
}

// One door-screen scenario. calledFirst is the "number^name" of the patient being called, and an
// expected value of nullopt means roomScreenText must return no text at all.
struct ScreenCase {
    const char* what;
    THJFirstTenPatient patients;
    QString calledFirst;
    std::optional<QString> expected;
};

// The waiting template takes {name} and {num}, the tip template takes {tipinfo}, and the third
// value is the tip text. The helpers waiting() and kTip below spell out by hand what these
// defaults produce.
const RoomScreenTemplates kDefaults {QStringLiteral("#WAITOR::NAME={name}&WINID={num}"),
    QStringLiteral("#TIP::{tipinfo}#"), QStringLiteral("祝您健康!")};

QString waiting(const QString& number, const QString& name)
{
    return QStringLiteral("#WAITOR::NAME=%1&WINID=%2").arg(name, number);
}

const QString kTip = QStringLiteral("#TIP::祝您健康!#");

TEST(CallTextsTest, DoorScreenText)
{
    // There are seven waiting items, but the "seven waiting" case below expects only the first
    // five on the screen.
    const QString seven = QStringLiteral("1^甲;2^乙;3^丙;4^丁;5^戊;6^己;7^庚");
    const ScreenCase cases[] = {
        {"two waiting patients", {{}, {}, QStringLiteral("A001^张三;A002^李四")}, {},
            waiting("A001", "张三") + waiting("A002", "李四") + kTip},
        {"nobody waiting: the tip line alone", {}, {}, kTip},
        {"seven waiting: the first five", {{}, {}, seven}, {},
            waiting("1", "甲") + waiting("2", "乙") + waiting("3", "丙") + waiting("4", "丁") + waiting("5", "戊")
                + kTip},
        {"emergency, then appointment, then normal",
            {QStringLiteral("E9^急"), QStringLiteral("Y1^约"), QStringLiteral("N1^普")}, {},
            waiting("E9", "急") + waiting("Y1", "约") + waiting("N1", "普") + kTip},
        {"the called patient, last in its list, moves to the front once",
            {QStringLiteral("E1^急"), {}, QStringLiteral("A1^甲;A2^乙")}, QStringLiteral("A2^乙"),
            waiting("A2", "乙") + waiting("E1", "急") + waiting("A1", "甲") + kTip},
        {"the called patient alone is not doubled", {{}, {}, QStringLiteral("A1^甲")}, QStringLiteral("A1^甲"),
            waiting("A1", "甲") + kTip},
        {"an item ending like the called one stays whole", {{}, {}, QStringLiteral("11^张;1^张")},
            QStringLiteral("1^张"), waiting("1", "张") + waiting("11", "张") + kTip},
        {"an item without ^ gives no text", {{}, {}, QStringLiteral("A1^甲;A2乙")}, {}, std::nullopt},
    };
    for (const ScreenCase& c : cases) {
        // Items are ordered first and then rendered, so each case exercises both functions
        // together.
        EXPECT_EQ(roomScreenText(roomScreenItems(c.patients, c.calledFirst), kDefaults), c.expected) << c.what;
    }
}

TEST(CallTextsTest, DoorScreenTemplatesAreFilledEverywhere)
{
    // Both placeholders appear twice in these templates; the expected text shows every occurrence
    // is replaced, not just the first.
    const RoomScreenTemplates templates {
        QStringLiteral("[{num}]{name}/{name};"), QStringLiteral("<{tipinfo}|{tipinfo}>"), QStringLiteral("请稍候")};
    EXPECT_EQ(roomScreenText({QStringLiteral("A1^甲")}, templates), QStringLiteral("[A1]甲/甲;<请稍候|请稍候>"));
}

}  // namespace
}  // namespace rezori
