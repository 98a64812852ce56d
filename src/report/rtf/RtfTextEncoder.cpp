#include "report/rtf/RtfTextEncoder.h"

#include "report/rtf/RtfControlWords.h"

#include <QStringDecoder>

namespace rezori::rtf {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";
constexpr char16_t kLineSeparator = 0x2028;

// Each byte becomes \'xx with lowercase digits, the high nibble from value >> 4 and the low from
// value & 0xF; for example 0xB7 gives \'b7.
void writeHexBytes(QByteArray& out, QByteArrayView bytes)
{
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        out.append("\\'");
        out.append(kHexDigits[value >> 4]);
        out.append(kHexDigits[value & 0xF]);
    }
}

}  // namespace

// fallbacks_ has one slot per possible UTF-16 code unit, so fallbackOf() can index it with any
// char16_t. When no GBK codec is available, the GB18030 one is used instead.
RtfTextEncoder::RtfTextEncoder() : encoder_("GBK"), fallbacks_(0x10000, 0)
{
    if (!encoder_.isValid())
        encoder_ = QStringEncoder("GB18030");
}

void RtfTextEncoder::write(QByteArray& out, QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            if (c == u'\\' || c == u'{' || c == u'}') {
                out.append('\\');
                out.append(static_cast<char>(c));
            } else if (c == u'\t') {
                out.append("\\tab ");
            } else if (c >= 0x20) {
                out.append(static_cast<char>(c));
            }
        } else if (const char symbol = symbolFor(c)) {
            out.append('\\');
            out.append(symbol);
        } else if (c == kLineSeparator) {
            out.append("\\line ");
        } else if (c == 0x2029 || c == 0xFFFC) {
            // These two units are dropped without output.
            continue;
        } else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            // One fallback for the pair, after its second half.
            writeUnicode(out, c, {});
            writeUnicode(out, text[++i].unicode(), "?");
        } else if (QChar::isSurrogate(c)) {
            writeUnicode(out, c, "?");
        } else {
            const Fallback fallback = fallbackOf(c);
            writeUnicode(out, c, QByteArrayView(fallback.bytes, fallback.size));
        }
    }
}

void RtfTextEncoder::writeGbkName(QByteArray& out, QStringView name)
{
    const QByteArray bytes = encoder_.encode(name);
    if (QString(QStringDecoder("GB18030").decode(bytes)) != name) {
        write(out, name);
        return;
    }
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte >= 0x81 && i + 1 < bytes.size())  // a double-byte character
            writeHexBytes(out, QByteArrayView(bytes).sliced(i++, 2));
        else if (byte >= 0x80 || byte == '\\' || byte == '{' || byte == '}' || byte == ';')
            writeHexBytes(out, QByteArrayView(bytes).sliced(i, 1));
        else
            out.append(static_cast<char>(byte));
    }
}

void RtfTextEncoder::writeUnicode(QByteArray& out, char16_t unit, QByteArrayView fallback)
{
    if (fallback.size() != unicodeSkip_) {
        unicodeSkip_ = static_cast<int>(fallback.size());
        out.append("\\uc");
        out.append(QByteArray::number(unicodeSkip_));
    }
    out.append("\\u");
    out.append(QByteArray::number(unit < 0x8000 ? int(unit) : int(unit) - 0x10000));
    if (fallback.isEmpty())
        out.append(' ');
    else if (fallback == "?")
        out.append('?');
    else
        writeHexBytes(out, fallback);
}

RtfTextEncoder::Fallback RtfTextEncoder::fallbackOf(char16_t character)
{
    // A filled slot is never 0, because its top byte holds a length of at least 1, so 0 reliably
    // marks a slot not yet computed.
    quint32& known = fallbacks_[character];
    if (known == 0) {
        const QChar qc(character);
        QByteArray bytes = encoder_.encode(QStringView(&qc, 1));
        // GBK has one- and two-byte characters; anything else is unusable.
        if (bytes.isEmpty() || bytes.size() > 2)
            bytes = "?";
        // Packs the length, first byte and second byte: a two-byte result 0xAB 0xCD gives
        // 0x0200ABCD, and "?" gives 0x0100003F.
        known = quint32(bytes.size()) << 24 | quint32(static_cast<unsigned char>(bytes[0])) << 8
            | (bytes.size() > 1 ? static_cast<unsigned char>(bytes[1]) : 0u);
    }
    return Fallback {{static_cast<char>((known >> 8) & 0xFF), static_cast<char>(known & 0xFF)}, known >> 24};
}

}  // namespace rezori::rtf
