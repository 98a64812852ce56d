#pragma once

#include <QFlags>
#include <QFont>
#include <QString>
#include <QStringView>

namespace rezori {

// Font styles as the Windows form library stored them: a set text such as
// "[fsBold,fsItalic]".
enum class VclFontStyle : unsigned {
    Bold = 0x1,
    Italic = 0x2,
    Underline = 0x4,
    StrikeOut = 0x8,
};
Q_DECLARE_FLAGS(VclFontStyles, VclFontStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(VclFontStyles)

// Reads "[fsBold, fsItalic]": names in any letter case and order, brackets
// optional, whitespace tolerated; unknown names are skipped.
VclFontStyles parseVclFontStyles(QStringView text);

// Writes "[fsBold,fsItalic,fsUnderline,fsStrikeOut]" in that order; "[]" when
// empty.
QString vclFontStylesText(VclFontStyles styles);

VclFontStyles vclFontStylesOf(const QFont& font);
// Turns each of the four styles on or off as the set says; bold is the bold
// weight, not bold the normal weight.
void applyVclFontStyles(QFont& font, VclFontStyles styles);

}  // namespace rezori
