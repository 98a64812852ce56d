/*
 * Converts between the library's bracketed font-style text, VclFontStyles flags and QFont. Parsing
 * and writing share one table of names, so the names read are exactly the names written. The two
 * QFont helpers map each of the four flags to its QFont property in both directions.
 */
#include "core/text/VclFontStyle.h"

#include <QLatin1StringView>
#include <QStringList>

namespace rezori {

namespace {

struct StyleName {
    VclFontStyle style;
    const char* name;
};

// In the order the library wrote them.
constexpr StyleName kStyleNames[] = {
    {VclFontStyle::Bold, "fsBold"},
    {VclFontStyle::Italic, "fsItalic"},
    {VclFontStyle::Underline, "fsUnderline"},
    {VclFontStyle::StrikeOut, "fsStrikeOut"},
};

}  // namespace

VclFontStyles parseVclFontStyles(QStringView text)
{
    text = text.trimmed();
    // Each bracket is stripped on its own, so "[fsBold" and "fsBold]" parse as well as "[fsBold]".
    if (text.startsWith(u'['))
        text = text.sliced(1);
    if (text.endsWith(u']'))
        text.chop(1);

    VclFontStyles styles;
    // Each piece is trimmed before matching, so "[fsBold, fsItalic]" works. Empty pieces, as from
    // "[]" or "fsBold,,fsItalic", match no name and add nothing. A repeated name sets the same
    // flag again.
    for (const QStringView name : text.split(u',')) {
        for (const StyleName& entry : kStyleNames) {
            if (name.trimmed().compare(QLatin1StringView(entry.name), Qt::CaseInsensitive) == 0)
                styles |= entry.style;
        }
    }
    return styles;
}

QString vclFontStylesText(VclFontStyles styles)
{
    QStringList names;
    for (const StyleName& entry : kStyleNames) {
        if (styles.testFlag(entry.style))
            names.append(QLatin1StringView(entry.name));
    }
    // An empty set joins to an empty string, which gives "[]".
    return u'[' + names.join(u',') + u']';
}

VclFontStyles vclFontStylesOf(const QFont& font)
{
    VclFontStyles styles;
    styles.setFlag(VclFontStyle::Bold, font.bold());
    styles.setFlag(VclFontStyle::Italic, font.italic());
    styles.setFlag(VclFontStyle::Underline, font.underline());
    styles.setFlag(VclFontStyle::StrikeOut, font.strikeOut());
    return styles;
}

void applyVclFontStyles(QFont& font, VclFontStyles styles)
{
    // Every style is set or cleared, so a style missing from the set is turned off rather than
    // left as the font had it.
    font.setBold(styles.testFlag(VclFontStyle::Bold));
    font.setItalic(styles.testFlag(VclFontStyle::Italic));
    font.setUnderline(styles.testFlag(VclFontStyle::Underline));
    font.setStrikeOut(styles.testFlag(VclFontStyle::StrikeOut));
}

}  // namespace rezori
