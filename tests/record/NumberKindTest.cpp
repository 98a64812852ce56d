/*
 * Checks the number-kind helpers. The HIS lookup query is built from kind letter and number. The
 * green-channel fill sets missing identifiers and is idempotent. Login rights decide whether the
 * green kind is offered and whether the patient name may be typed.
 */
#include "record/NumberKind.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace rezori {
namespace {

TEST(NumberKindTest, HisLookupLetterFollowsTheKind)
{
    // The kinds 门诊号, 住院号, 体检号 and 就诊卡 prefix M, Z, T and C to the trimmed number. The green
    // channel, an empty kind or a blank number give an empty query.
    const struct {
        const char* kind;
        const char* number;
        const char* query;
    } cases[] = {
        {"门诊号", "123", "M123"},
        {"住院号", " 0456 ", "Z0456"},
        {"体检号", "T9", "TT9"},
        {"就诊卡", "88", "C88"},
        {"绿色通道", "123", ""},
        {"", "123", ""},
        {"门诊号", "  ", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hisLookupQuery(QString::fromUtf8(c.kind), QString::fromUtf8(c.number)), QString::fromUtf8(c.query))
            << c.kind << " " << c.number;
    }
}

TEST(NumberKindTest, GreenChannelFillsOnlyEmptyIdentifiers)
{
    PatientFields fields;
    fields.number = QStringLiteral("cs-2024-05-06-17");
    fields.numberKind = QString::fromUtf8(kGreenChannel);
    // For the green kind, hisNumber becomes "S" plus the examination number, and requestId a
    // braced uppercase GUID.
    fillGreenChannel(fields);
    EXPECT_EQ(fields.hisNumber, QStringLiteral("Scs-2024-05-06-17"));
    static const QRegularExpression guid(QStringLiteral("^\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}$"));
    EXPECT_TRUE(guid.match(fields.requestId).hasMatch()) << fields.requestId.toStdString();

    // A second fill must change nothing, since neither identifier is empty any more.
    const PatientFields filled = fields;
    fillGreenChannel(fields);
    EXPECT_EQ(fields, filled);

    PatientFields outPatient;
    outPatient.number = QStringLiteral("cs-1");
    outPatient.numberKind = QStringLiteral("门诊号");
    // Any other kind leaves both identifiers empty.
    fillGreenChannel(outPatient);
    EXPECT_TRUE(outPatient.hisNumber.isEmpty());
    EXPECT_TRUE(outPatient.requestId.isEmpty());
}

TEST(NumberKindTest, GreenChannelRightDecidesKindsAndName)
{
    TLoginQX plain;
    TLoginQX green;
    green.B_useGreenMethod = true;
    TLoginQX namer;
    namer.B_EnableInputPname = true;
    const QString greenKind = QString::fromUtf8(kGreenChannel);

    EXPECT_FALSE(numberKindsFor(plain).contains(greenKind));
    // With the right, the green kind sits at the same position as its fixed kind index, so stored
    // indexes and the offered list agree.
    EXPECT_EQ(numberKindsFor(green).indexOf(greenKind), numberKindIndex(greenKind));

    // The green right allows name editing only for the green kind; B_EnableInputPname allows it
    // for any kind.
    EXPECT_FALSE(nameEditable(plain, greenKind));
    EXPECT_FALSE(nameEditable(green, QStringLiteral("门诊号")));
    EXPECT_TRUE(nameEditable(green, greenKind));
    EXPECT_TRUE(nameEditable(namer, QStringLiteral("门诊号")));
}

}  // namespace
}  // namespace rezori
