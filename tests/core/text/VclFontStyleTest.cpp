/*
 * Checks the font style set. parseVclFontStyles reads a bracketed, comma-separated list of fs
 * names, vclFontStylesText writes one, and the two remaining functions move styles into and out of
 * a QFont.
 */
#include "core/text/VclFontStyle.h"

#include "core/text/QtPrinters.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace rezori {
namespace {

constexpr VclFontStyles kAll
    = VclFontStyle::Bold | VclFontStyle::Italic | VclFontStyle::Underline | VclFontStyle::StrikeOut;

TEST(VclFontStyle, ReadsSetTexts)
{
    // Blanks, missing brackets, a lower-case name and an unknown name such as fsShadow are all
    // tolerated; the unknown name is skipped.
    const struct {
        QString text;
        VclFontStyles expected;
    } cases[] = {
        {u"[fsBold,fsItalic]"_s, VclFontStyle::Bold | VclFontStyle::Italic},
        {u" [ fsStrikeOut , fsUnderline,fsItalic,fsBold ] "_s, kAll},
        {u"[fsbold,fsShadow]"_s, VclFontStyle::Bold},
        {u"fsUnderline"_s, VclFontStyle::Underline},
        {u"[]"_s, {}},
        {u""_s, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseVclFontStyles(c.text), c.expected) << c.text.toStdString();
}

TEST(VclFontStyle, WritesSetTextsInTheLibrarysOrder)
{
    // Output follows Bold, Italic, Underline, StrikeOut regardless of the order in which the flags
    // were combined, and an empty set is written as a pair of brackets.
    EXPECT_EQ(vclFontStylesText(kAll), u"[fsBold,fsItalic,fsUnderline,fsStrikeOut]"_s);
    EXPECT_EQ(vclFontStylesText(VclFontStyle::StrikeOut | VclFontStyle::Bold), u"[fsBold,fsStrikeOut]"_s);
    EXPECT_EQ(vclFontStylesText({}), u"[]"_s);
}

TEST(VclFontStyle, AppliesToAndReadsFromFonts)
{
    QFont font;
    font.setItalic(true);
    // Applying sets all four attributes, so the italic set beforehand is cleared because the set
    // lacks Italic.
    applyVclFontStyles(font, VclFontStyle::Bold | VclFontStyle::StrikeOut);
    EXPECT_TRUE(font.bold());
    EXPECT_FALSE(font.italic());
    EXPECT_FALSE(font.underline());
    EXPECT_TRUE(font.strikeOut());
    EXPECT_EQ(vclFontStylesOf(font), VclFontStyle::Bold | VclFontStyle::StrikeOut);
}

}  // namespace
}  // namespace rezori
