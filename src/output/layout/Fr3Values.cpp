/*
 * Parses the raw attribute bytes of ".fr3" layouts into Qt values: text decoded as UTF-8 or else
 * GBK, numbers, booleans, colours, bit sets, hex-encoded pictures and RTF, and enum names. Each
 * parser trims whitespace where it compares words. An unreadable value comes back as nullopt, an
 * empty result or a fixed default, so Fr3Reader can fall back one attribute at a time. The enum
 * converters share lookUp, a case-insensitive table scan.
 */
#include "output/layout/Fr3Values.h"

#include "core/text/GbkCodec.h"
#include "core/text/VclColor.h"

#include <QStringDecoder>

#include <array>
#include <cctype>
#include <cmath>
#include <utility>

namespace rezori {

QString fr3Text(QByteArrayView value)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(value);
    // Any invalid byte makes the whole value GBK; a value is never decoded partly one way and
    // partly the other.
    if (!utf8.hasError())
        return text;
    return decodeGbk(value.toByteArray());
}

std::optional<double> fr3Number(QByteArrayView value)
{
    QByteArray text = value.trimmed().toByteArray();
    // "1,5" reads as 1.5, but "1,000.5" becomes "1.000.5" and is rejected.
    text.replace(',', '.');
    bool ok = false;
    const double number = text.toDouble(&ok);
    // inf and nan are refused, so later clamping always gets a finite number.
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

std::optional<bool> fr3Bool(QByteArrayView value)
{
    const QByteArray text = value.trimmed().toByteArray().toLower();
    if (text == "true")
        return true;
    if (text == "false")
        return false;
    return std::nullopt;
}

std::optional<QColor> fr3Color(QByteArrayView value)
{
    const std::optional<quint32> color = parseVclColor(fr3Text(value));
    if (!color)
        return std::nullopt;
    if (*color == kVclColorNone)
        return QColor();
    const QColor qcolor = vclColorToQColor(*color);
    // A colour that parses but does not convert becomes black rather than invisible.
    return qcolor.isValid() ? qcolor : QColor(Qt::black);
}

std::optional<unsigned> fr3Set(QByteArrayView value, std::initializer_list<const char*> namesByBit)
{
    const QByteArray text = value.trimmed().toByteArray();
    bool ok = false;
    const unsigned bits = text.toUInt(&ok);
    // A plain number is returned unmasked; callers keep only the bits they know.
    if (ok)
        return bits;
    if (!text.startsWith('[') || !text.endsWith(']'))
        return std::nullopt;
    unsigned set = 0;
    // Each piece sets the bit of its position in namesByBit: with {"ftLeft","ftRight","ftTop"},
    // the text "[ftTop, ftLeft]" gives 5. Unknown names are ignored, and "[]" gives 0.
    for (const QByteArray& piece : text.mid(1, text.size() - 2).split(',')) {
        unsigned bit = 1;
        for (const char* name : namesByBit) {
            if (piece.trimmed().compare(name, Qt::CaseInsensitive) == 0)
                set |= bit;
            bit <<= 1;
        }
    }
    return set;
}

QByteArray fr3Hex(QByteArrayView value)
{
    QByteArray digits;
    digits.reserve(value.size());
    for (char c : value)
        if (std::isxdigit(static_cast<unsigned char>(c)))
            digits.append(c);
    // An odd trailing digit is dropped: "4A 4" keeps "4A".
    if (digits.size() % 2)
        digits.chop(1);
    return QByteArray::fromHex(digits);
}

namespace {

// Offset of a picture file's signature among the first bytes.
qsizetype pictureStart(const QByteArray& bytes)
{
    static const std::array<QByteArrayView, 4> signatures = {
        QByteArrayView("\xFF\xD8\xFF"), QByteArrayView("\x89PNG"), QByteArrayView("GIF8"), QByteArrayView("BM")};
    // The class name comes first as a short string; the picture follows it,
    // possibly after its size.
    qsizetype from = 0;
    // The length byte counts only when the next byte is 'T' and the name fits in the data. With a
    // single byte, nameLength < 1 fails, so bytes[1] is never read.
    if (!bytes.isEmpty()) {
        const auto nameLength = static_cast<unsigned char>(bytes[0]);
        if (nameLength > 0 && nameLength < bytes.size() && bytes[1] == 'T')
            from = 1 + nameLength;
    }
    // Only eight offsets are tried: a 12-byte name gives from = 13, and a 4-byte size before the
    // picture puts it at 17, inside 13..20.
    for (qsizetype offset = from; offset < qMin<qsizetype>(bytes.size(), from + 8); ++offset)
        for (QByteArrayView signature : signatures)
            if (QByteArrayView(bytes).sliced(offset).startsWith(signature))
                return offset;
    return -1;
}

}  // namespace

QImage fr3Picture(QByteArrayView hex)
{
    const QByteArray bytes = fr3Hex(hex);
    const qsizetype start = pictureStart(bytes);
    if (start < 0)
        return {};
    // QImage::fromData picks the format from the bytes themselves.
    return QImage::fromData(QByteArrayView(bytes).sliced(start));
}

QByteArray fr3RichText(QByteArrayView hex)
{
    QByteArray bytes = fr3Hex(hex);
    const qsizetype start = bytes.indexOf("{\\rtf");
    if (start < 0)
        return {};
    // Trailing NUL padding is cut so the RTF ends at its last real byte.
    bytes.remove(0, start);
    while (bytes.endsWith('\0'))
        bytes.chop(1);
    return bytes;
}

namespace {

template <typename T, std::size_t N>
T lookUp(QByteArrayView value, const std::array<std::pair<const char*, T>, N>& table, T fallback)
{
    const QByteArrayView trimmed = value.trimmed();
    for (const auto& [name, result] : table)
        if (trimmed.compare(QByteArrayView(name), Qt::CaseInsensitive) == 0)
            return result;
    return fallback;
}

}  // namespace

Qt::Alignment fr3HorizontalAlignment(QByteArrayView value)
{
    static constexpr std::array<std::pair<const char*, Qt::AlignmentFlag>, 4> table{{
        {"haLeft", Qt::AlignLeft}, {"haRight", Qt::AlignRight}, {"haCenter", Qt::AlignHCenter},
        {"haBlock", Qt::AlignJustify}}};
    return lookUp(value, table, Qt::AlignLeft);
}

Qt::Alignment fr3VerticalAlignment(QByteArrayView value)
{
    static constexpr std::array<std::pair<const char*, Qt::AlignmentFlag>, 3> table{{
        {"vaTop", Qt::AlignTop}, {"vaBottom", Qt::AlignBottom}, {"vaCenter", Qt::AlignVCenter}}};
    return lookUp(value, table, Qt::AlignTop);
}

Qt::PenStyle fr3PenStyle(QByteArrayView value)
{
    static constexpr std::array<std::pair<const char*, Qt::PenStyle>, 6> table{{
        {"fsSolid", Qt::SolidLine}, {"fsDash", Qt::DashLine}, {"fsDot", Qt::DotLine}, {"fsDashDot", Qt::DashDotLine},
        {"fsDashDotDot", Qt::DashDotDotLine}, {"fsDouble", Qt::SolidLine}}};
    return lookUp(value, table, Qt::SolidLine);
}

StretchMode fr3StretchMode(QByteArrayView value)
{
    static constexpr std::array<std::pair<const char*, StretchMode>, 3> table{{
        {"smDontStretch", StretchMode::DontStretch}, {"smActualHeight", StretchMode::ActualHeight},
        {"smMaxHeight", StretchMode::MaxHeight}}};
    return lookUp(value, table, StretchMode::DontStretch);
}

ShiftMode fr3ShiftMode(QByteArrayView value)
{
    static constexpr std::array<std::pair<const char*, ShiftMode>, 3> table{{
        {"smDontShift", ShiftMode::DontShift}, {"smAlways", ShiftMode::Always},
        {"smWhenOverlapped", ShiftMode::WhenOverlapped}}};
    return lookUp(value, table, ShiftMode::Always);
}

ShapeKind fr3ShapeKind(QByteArrayView value)
{
    static constexpr std::array<std::pair<const char*, ShapeKind>, 7> table{{
        {"skRectangle", ShapeKind::Rectangle}, {"skRoundRectangle", ShapeKind::RoundRectangle},
        {"skEllipse", ShapeKind::Ellipse}, {"skTriangle", ShapeKind::Triangle}, {"skDiamond", ShapeKind::Diamond},
        {"skDiagonal1", ShapeKind::Diagonal1}, {"skDiagonal2", ShapeKind::Diagonal2}}};
    return lookUp(value, table, ShapeKind::Rectangle);
}

}  // namespace rezori
