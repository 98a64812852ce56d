/*
 * Checks the colour helpers. parseVclColor reads a colour name, a $ or 0x hex value or a signed
 * decimal into a 32-bit value, vclColorText writes one back as a name or eight hex digits, and
 * vclColorToQColor turns it into a QColor.
 */
#include "core/text/VclColor.h"

#include "core/text/QtPrinters.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace rezori {
namespace {

TEST(VclColor, ParsesNamesHexAndDecimal)
{
    // Names match without regard to case or surrounding blanks. System colours sit at 0xFF000000
    // plus an index, and a negative decimal is read as the same 32 bits, so -16777211 is
    // 0xFF000005, clWindow. Unknown names, bad hex digits and empty text give no value.
    const struct {
        QString text;
        std::optional<quint32> expected;
    } cases[] = {
        {u"clWindow"_s, 0xFF000005},
        {u"CLWINDOWTEXT"_s, 0xFF000008},
        {u" clBtnFace "_s, 0xFF00000F},
        {u"clMenuBar"_s, 0xFF00001E},
        {u"clRed"_s, 0x0000FF},
        {u"clLtGray"_s, 0xC0C0C0},
        {u"clNone"_s, kVclColorNone},
        {u"$00FF0000"_s, 0xFF0000},
        {u"0x0000ff"_s, 0x0000FF},
        {u"255"_s, 0x0000FF},
        {u"-16777211"_s, 0xFF000005},
        {u"clUnknown"_s, std::nullopt},
        {u"$GG"_s, std::nullopt},
        {u""_s, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseVclColor(c.text), c.expected) << c.text.toStdString();
}

TEST(VclColor, WritesTheNameOrEightHexDigits)
{
    // Each row is also parsed back, so the written text must round-trip to the same number. An
    // alias reads as its colour but the other name is written, and a value with no name, even a
    // system index such as 25, is written as $ and eight upper-case hex digits.
    const struct {
        quint32 color;
        QString expected;
    } cases[] = {
        {0xFF000005, u"clWindow"_s}, {0xFF000014, u"clBtnHighlight"_s},
        {0xC0C0C0, u"clSilver"_s},  // not its alias clLtGray
        {0x808080, u"clGray"_s}, {kVclColorDefault, u"clDefault"_s}, {0x00F0CAA6, u"clSkyBlue"_s},
        {0x123456, u"$00123456"_s}, {0xFF000019, u"$FF000019"_s},  // index 25 has no name
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vclColorText(c.color), c.expected);
        EXPECT_EQ(parseVclColor(c.expected), c.color) << c.expected.toStdString();
    }
}

TEST(VclColor, ConvertsToScreenColours)
{
    // The low byte is red and the third byte is blue, so $00FF0000 is pure blue and 0x00332211
    // gives red 0x11, green 0x22, blue 0x33.
    EXPECT_EQ(vclColorToQColor(*parseVclColor(u"$00FF0000")), QColor(0, 0, 255));
    EXPECT_EQ(vclColorToQColor(0x00332211), QColor(0x11, 0x22, 0x33));
    // System colours map to fixed screen colours whether given by name or by decimal.
    EXPECT_EQ(vclColorToQColor(*parseVclColor(u"clWindow")), QColor(Qt::white));
    EXPECT_EQ(vclColorToQColor(*parseVclColor(u"-16777211")), QColor(Qt::white));
    EXPECT_EQ(vclColorToQColor(*parseVclColor(u"clBtnFace")), QColor(0xF0, 0xF0, 0xF0));
    EXPECT_EQ(vclColorToQColor(*parseVclColor(u"clHighlight")), QColor(0x00, 0x78, 0xD7));
    // A system value whose index has no colour becomes black.
    EXPECT_EQ(vclColorToQColor(0xFF0000FF), QColor(Qt::black));
    // clNone becomes fully transparent and clDefault an invalid QColor.
    EXPECT_EQ(vclColorToQColor(kVclColorNone).alpha(), 0);
    EXPECT_FALSE(vclColorToQColor(kVclColorDefault).isValid());
}

}  // namespace
}  // namespace rezori
