/*
 * Reads and writes the rich editors' default font and the two editor background colours through
 * configuration keys, and converts that font to and from Qt text formats. Colours are held as the
 * form library's colour texts; a stored colour that cannot be parsed falls back to the key's own
 * default text. The font is applied to a document as its default font plus a default text colour,
 * where black is passed on as no colour so unformatted text stays automatic.
 */
#include "report/editor/EditorAppearance.h"

#include "core/Error.h"
#include "core/text/VclColor.h"
#include "report/editor/ReportEditorKeys.h"
#include "report/rtf/RtfWriter.h"

#include <QTextDocument>

namespace rezori {

namespace {

QColor readColour(TSystemParams& params, const ConfigKey& key)
{
    // A stored text that does not parse is replaced by the key's default text, so a damaged value
    // reads as the default colour.
    std::optional<quint32> colour = parseVclColor(readString(params, key));
    if (!colour)
        colour = parseVclColor(QString::fromUtf8(key.defaultText));
    return vclColorToQColor(*colour);
}

// RGB colours are stored as the form library's 0x00BBGGRR value.
QString colourText(const QColor& colour)
{
    // The channels are packed with red in the low byte. For example, red 0x12, green 0x34 and blue
    // 0x56 give 0x563412.
    const QRgb rgb = colour.rgb();
    return vclColorText(quint32(qRed(rgb)) | quint32(qGreen(rgb)) << 8 | quint32(qBlue(rgb)) << 16);
}

}  // namespace

ReportFont readReportFont(TSystemParams& params)
{
    ReportFont font;
    font.name = readString(params, keys::FontName);
    try {
        // readInteger can throw Error for an unreadable value. That case and a size of zero or
        // less both fall back to the key's default, "14".
        font.pointSize = readInteger(params, keys::FontSize);
    } catch (const Error&) {
        font.pointSize = QString::fromUtf8(keys::FontSize.defaultText).toInt();
    }
    if (font.pointSize <= 0)
        font.pointSize = QString::fromUtf8(keys::FontSize.defaultText).toInt();
    // The colour goes through readColour, so an unparsable colour text also ends up as the default
    // colour.
    font.color = readColour(params, keys::FontColor);
    font.styles = parseVclFontStyles(readString(params, keys::FontStyle));
    return font;
}

void writeReportFont(TSystemParams& params, const ReportFont& font)
{
    writeString(params, keys::FontName, font.name);
    writeString(params, keys::FontStyle, vclFontStylesText(font.styles));
    writeString(params, keys::FontColor, colourText(font.color));
    writeInteger(params, keys::FontSize, font.pointSize);
}

QTextCharFormat charFormatOf(const ReportFont& font)
{
    // FontPropertiesSpecifiedOnly copies only the properties set here, so the format does not fix
    // every other font property. The family list is set explicitly next to the name.
    QFont qfont(font.name);
    qfont.setPointSize(font.pointSize);
    applyVclFontStyles(qfont, font.styles);
    QTextCharFormat format;
    format.setFont(qfont, QTextCharFormat::FontPropertiesSpecifiedOnly);
    format.setFontFamilies({font.name});
    format.setForeground(font.color);
    return format;
}

ReportFont reportFontOf(const QTextCharFormat& format)
{
    ReportFont font;
    const QStringList families = format.fontFamilies().toStringList();
    // The explicit family list wins. The font's family is used only when the format has no list.
    font.name = families.isEmpty() ? format.font().family() : families.first();
    // The format's own point size is used when it has one; otherwise the font's size is used.
    // Either way it is rounded to whole points.
    font.pointSize = qRound(format.fontPointSize() > 0 ? format.fontPointSize() : format.font().pointSizeF());
    // A foreground with no brush is automatic text and is reported as black, which matches how
    // applyDefaultFont treats black.
    font.color = format.foreground().style() == Qt::NoBrush ? QColor(Qt::black) : format.foreground().color();
    font.styles = vclFontStylesOf(format.font());
    return font;
}

void applyDefaultFont(QTextDocument& document, const ReportFont& font)
{
    document.setDefaultFont(charFormatOf(font).font());
    // Black is passed on as an invalid QColor, so text without its own colour keeps the automatic
    // colour instead of a fixed black.
    rtf::setDefaultTextColour(document, font.color == QColor(Qt::black) ? QColor() : font.color);
}

EditorBackgrounds readEditorBackgrounds(TSystemParams& params)
{
    // The first value is the findings background and the second the conclusion background, in the
    // order of EditorBackgrounds' fields.
    return {readColour(params, keys::FindingsBackground), readColour(params, keys::ConclusionBackground)};
}

void writeEditorBackgrounds(TSystemParams& params, const EditorBackgrounds& colours)
{
    writeString(params, keys::FindingsBackground, colourText(colours.findings));
    writeString(params, keys::ConclusionBackground, colourText(colours.conclusion));
}

}  // namespace rezori
