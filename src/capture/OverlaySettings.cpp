/*
 * Maps the SDK3000 card's text and clock overlays to and from their keys in "/config/sdk3000" and
 * turns an overlay into Pango markup. Both overlays share one key layout, so reading and writing
 * walk the same OverlayKeys record twice, and the text overlay alone adds its string key. Colours
 * pass through the Windows colour text form. Face names are cut to a byte limit in GBK before they
 * are written.
 */
#include "capture/OverlaySettings.h"

#include "core/text/GbkCodec.h"
#include "core/text/VclColor.h"

namespace rezori {

namespace {

// The keys of one overlay. The clock's text colour has no key on the Windows
// stations; "OsdD_TextColor" follows the text overlay's naming.
struct OverlayKeys {
    // Aggregate initialisation is positional, so kTextKeys and kClockKeys must list their keys in
    // exactly this field order.
    ConfigKey show, height, width, weight, spacing, background, textColor, italic, underline, strikeOut, faceName, x, y,
        transparent;
};

constexpr const char* kSection = "/config/sdk3000";

constexpr OverlayKeys kTextKeys {
    {kSection, "OsdT_show", "False"},
    {kSection, "OsdText_height", "12"},
    {kSection, "OsdText_width", "10"},
    {kSection, "OsdText_weight", "400"},
    {kSection, "OsdText_Spacing", "0"},
    {kSection, "OsdText_BkColor", "clWhite"},
    {kSection, "OsdText_TextColor", "clBlack"},
    {kSection, "OsdText_Italic", "False"},
    {kSection, "OsdText_Underline", "False"},
    {kSection, "OsdText_StrikeOut", "False"},
    {kSection, "OsdText_FaceName", "宋体"},
    {kSection, "OsdT_point_x", "0"},
    {kSection, "OsdT_point_y", "0"},
    {kSection, "OsDT_Transparent", "False"},
};
constexpr ConfigKey kOverlayText {kSection, "Osd_str", ""};

constexpr OverlayKeys kClockKeys {
    {kSection, "OsdD_show", "False"},
    {kSection, "OsdD_height", "12"},
    {kSection, "OsdD_width", "10"},
    {kSection, "OsdD_weight", "400"},
    {kSection, "OsdD_Spacing", "0"},
    {kSection, "OsdD_BkColor", "clWhite"},
    {kSection, "OsdD_TextColor", "clBlack"},
    {kSection, "OsdD_Italic", "False"},
    {kSection, "OsdD_Underline", "False"},
    {kSection, "OsdD_StrikeOut", "False"},
    {kSection, "OsdD_FaceName", "宋体"},
    {kSection, "OsdD_point_x", "0"},
    {kSection, "OsdD_point_y", "0"},
    {kSection, "OsDD_Transparent", "False"},
};

// Every overlay key with its default: the text overlay's, then its string, then the clock's; a
// field added to OverlayKeys needs its line here as well.
const ConfigKey kAllKeys[] = {
    kTextKeys.show,
    kTextKeys.height,
    kTextKeys.width,
    kTextKeys.weight,
    kTextKeys.spacing,
    kTextKeys.background,
    kTextKeys.textColor,
    kTextKeys.italic,
    kTextKeys.underline,
    kTextKeys.strikeOut,
    kTextKeys.faceName,
    kTextKeys.x,
    kTextKeys.y,
    kTextKeys.transparent,
    kOverlayText,
    kClockKeys.show,
    kClockKeys.height,
    kClockKeys.width,
    kClockKeys.weight,
    kClockKeys.spacing,
    kClockKeys.background,
    kClockKeys.textColor,
    kClockKeys.italic,
    kClockKeys.underline,
    kClockKeys.strikeOut,
    kClockKeys.faceName,
    kClockKeys.x,
    kClockKeys.y,
    kClockKeys.transparent,
};

// A limit in GBK bytes, not characters: each Chinese character takes two, so "宋体" is four bytes.
constexpr int kFaceNameBytes = 31;

quint32 readColor(TSystemParams& params, const ConfigKey& key)
{
    // A stored text that does not parse falls back to the key's own default text, parsed the same
    // way.
    const std::optional<quint32> stored = parseVclColor(readString(params, key));
    return stored.value_or(*parseVclColor(QString::fromUtf8(key.defaultText)));
}

VideoOverlay readOverlay(TSystemParams& params, const OverlayKeys& keys)
{
    VideoOverlay overlay;
    overlay.show = readBool(params, keys.show);
    overlay.height = readInteger(params, keys.height);
    overlay.width = readInteger(params, keys.width);
    overlay.weight = readInteger(params, keys.weight);
    overlay.spacing = readInteger(params, keys.spacing);
    overlay.background = readColor(params, keys.background);
    overlay.textColor = readColor(params, keys.textColor);
    overlay.italic = readBool(params, keys.italic);
    overlay.underline = readBool(params, keys.underline);
    overlay.strikeOut = readBool(params, keys.strikeOut);
    overlay.faceName = readString(params, keys.faceName);
    overlay.position = QPoint(readInteger(params, keys.x), readInteger(params, keys.y));
    overlay.transparent = readBool(params, keys.transparent);
    return overlay;
}

QString cutFaceName(const QString& faceName)
{
    QString cut = faceName;
    // Chops one character at a time from the end until the GBK form fits; a 20-character Chinese
    // name (40 bytes) loses 5 characters, leaving 30 bytes. An empty name stays empty.
    while (encodeGbk(cut).size() > kFaceNameBytes)
        cut.chop(1);
    return cut;
}

void writeOverlay(TSystemParams& params, const OverlayKeys& keys, const VideoOverlay& overlay, bool transparent)
{
    writeBool(params, keys.show, overlay.show);
    writeInteger(params, keys.height, overlay.height);
    writeInteger(params, keys.width, overlay.width);
    writeInteger(params, keys.weight, overlay.weight);
    writeInteger(params, keys.spacing, overlay.spacing);
    writeString(params, keys.background, vclColorText(overlay.background));
    writeString(params, keys.textColor, vclColorText(overlay.textColor));
    writeBool(params, keys.italic, overlay.italic);
    writeBool(params, keys.underline, overlay.underline);
    writeBool(params, keys.strikeOut, overlay.strikeOut);
    writeString(params, keys.faceName, cutFaceName(overlay.faceName));
    writeInteger(params, keys.x, overlay.position.x());
    writeInteger(params, keys.y, overlay.position.y());
    // Transparency comes as a separate argument rather than from overlay.transparent, so the
    // caller decides which value each key gets.
    writeBool(params, keys.transparent, transparent);
}

QString htmlColor(quint32 color)
{
    return vclColorToQColor(color).name();
}

}  // namespace

Sdk3000Overlays readSdk3000Overlays(TSystemParams& params)
{
    // Braced initialisation reads the text overlay before the clock; the clock's text stays empty.
    Sdk3000Overlays overlays {readOverlay(params, kTextKeys), readOverlay(params, kClockKeys)};
    overlays.text.text = readString(params, kOverlayText);
    return overlays;
}

void writeSdk3000Overlays(TSystemParams& params, const Sdk3000Overlays& overlays)
{
    writeOverlay(params, kTextKeys, overlays.text, overlays.text.transparent);
    writeString(params, kOverlayText, overlays.text.text);
    // The clock is written with the text overlay's transparency, so after a write and a read both
    // overlays have the same transparent value.
    writeOverlay(params, kClockKeys, overlays.clock, overlays.text.transparent);
}

std::span<const ConfigKey> sdk3000OverlayKeys()
{
    return kAllKeys;
}

QString overlayMarkup(const VideoOverlay& overlay, const QString& text)
{
    // The face name is escaped because it sits inside an attribute; the height is at least 1 px
    // and the weight is clamped to 100..1000.
    QString attributes = QStringLiteral(" font_desc=\"%1 %2px\" weight=\"%3\" foreground=\"%4\"")
                             .arg(overlay.faceName.toHtmlEscaped())
                             .arg(qMax(1, overlay.height))
                             .arg(qBound(100, overlay.weight, 1000))
                             .arg(htmlColor(overlay.textColor));
    // Without a background attribute the letters are drawn straight onto the picture.
    if (!overlay.transparent)
        attributes += QStringLiteral(" background=\"%1\"").arg(htmlColor(overlay.background));
    if (overlay.italic)
        attributes += QStringLiteral(" style=\"italic\"");
    if (overlay.underline)
        attributes += QStringLiteral(" underline=\"single\"");
    if (overlay.strikeOut)
        attributes += QStringLiteral(" strikethrough=\"true\"");
    // Pango counts letter spacing in 1024ths of a point, so a spacing of 2 becomes 2048.
    if (overlay.spacing != 0)
        attributes += QStringLiteral(" letter_spacing=\"%1\"").arg(overlay.spacing * 1024);
    // The two-argument arg fills %1 and %2 in one pass, so a "%1" inside the escaped text is not
    // replaced again.
    return QStringLiteral("<span%1>%2</span>").arg(attributes, text.toHtmlEscaped());
}

}  // namespace rezori
