/*
 * Maps an RTF font's character set to a Windows code page and decodes byte runs of those code
 * pages to text. codePageOfCharset looks the charset up in a fixed table. CodePageDecoder::decode
 * handles pure ASCII, symbol fonts and GBK directly. Any other code page goes to a QStringDecoder,
 * looked up by code page name and kept in decoders_ for later calls.
 */
#include "report/rtf/RtfCodePages.h"

#include "core/text/GbkCodec.h"

#include <algorithm>
#include <array>
#include <utility>

namespace rezori::rtf {

namespace {

struct CharsetCodePage {
    int charset;
    int codePage;
};

// A charset missing from this table, such as 1 for the default set, falls back to the document's
// code page in codePageOfCharset.
constexpr std::array kCharsetCodePages {
    CharsetCodePage {0, kCodePageWestern},  // ANSI_CHARSET
    CharsetCodePage {2, kCodePageSymbol},  // SYMBOL_CHARSET
    CharsetCodePage {77, 10000},  // MAC_CHARSET
    CharsetCodePage {128, 932},  // SHIFTJIS_CHARSET
    CharsetCodePage {129, 949},  // HANGUL_CHARSET
    CharsetCodePage {134, kCodePageGbk},  // GB2312_CHARSET
    CharsetCodePage {136, 950},  // CHINESEBIG5_CHARSET
    CharsetCodePage {161, 1253},  // GREEK_CHARSET
    CharsetCodePage {162, 1254},  // TURKISH_CHARSET
    CharsetCodePage {163, 1258},  // VIETNAMESE_CHARSET
    CharsetCodePage {177, 1255},  // HEBREW_CHARSET
    CharsetCodePage {178, 1256},  // ARABIC_CHARSET
    CharsetCodePage {186, 1257},  // BALTIC_CHARSET
    CharsetCodePage {204, 1251},  // RUSSIAN_CHARSET
    CharsetCodePage {222, 874},  // THAI_CHARSET
    CharsetCodePage {238, 1250},  // EASTEUROPE_CHARSET
    CharsetCodePage {255, 437},  // OEM_CHARSET
};

struct CodePageName {
    int codePage;
    const char* name;
};

// In decoderFor, a code page missing here, or a name Qt cannot open, decodes as windows-1252.
constexpr std::array kCodePageNames {
    CodePageName {437, "IBM437"},
    CodePageName {850, "IBM850"},
    CodePageName {874, "windows-874"},
    CodePageName {932, "Shift_JIS"},
    CodePageName {949, "windows-949"},
    CodePageName {950, "Big5"},
    CodePageName {1250, "windows-1250"},
    CodePageName {1251, "windows-1251"},
    CodePageName {1252, "windows-1252"},
    CodePageName {1253, "windows-1253"},
    CodePageName {1254, "windows-1254"},
    CodePageName {1255, "windows-1255"},
    CodePageName {1256, "windows-1256"},
    CodePageName {1257, "windows-1257"},
    CodePageName {1258, "windows-1258"},
    CodePageName {10000, "macintosh"},
    CodePageName {65001, "UTF-8"},
};

// Empty input counts as ASCII, so decode returns an empty string without creating a decoder.
bool isAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

int codePageOfCharset(int charset, int documentCodePage)
{
    const auto* entry = std::find_if(kCharsetCodePages.begin(), kCharsetCodePages.end(),
        [charset](const CharsetCodePage& e) { return e.charset == charset; });
    return entry == kCharsetCodePages.end() ? documentCodePage : entry->codePage;
}

QString CodePageDecoder::decode(int codePage, QByteArrayView bytes)
{
    // Bytes all below 0x80 are taken as their Latin-1 values whatever the code page. Symbol-font
    // bytes keep their byte values as characters.
    if (isAscii(bytes) || codePage == kCodePageSymbol)
        return QString::fromLatin1(bytes);
    if (codePage == kCodePageGbk)
        return decodeGbk(bytes.toByteArray());
    // A NUL byte never continues a multi-byte sequence: it flushes a cut-off
    // one as U+FFFD and is itself dropped again.
    QByteArray terminated(bytes.data(), bytes.size());
    terminated.append('\0');
    // The cached decoder keeps state between calls. The trailing NUL ends any partial sequence, so
    // nothing carries over into the next decode with the same code page.
    QString text = decoderFor(codePage).decode(terminated);
    text.chop(1);
    return text;
}

QStringDecoder& CodePageDecoder::decoderFor(int codePage)
{
    // Each code page's decoder is built only once. The returned reference stays valid because
    // std::map does not move its elements when others are inserted.
    const auto found = decoders_.find(codePage);
    if (found != decoders_.end())
        return found->second;
    const auto* entry = std::find_if(kCodePageNames.begin(), kCodePageNames.end(),
        [codePage](const CodePageName& e) { return e.codePage == codePage; });
    QStringDecoder decoder(entry == kCodePageNames.end() ? "windows-1252" : entry->name);
    // If Qt cannot open the named codec, windows-1252 is used instead and cached under the
    // requested code page.
    if (!decoder.isValid())
        decoder = QStringDecoder("windows-1252");
    return decoders_.emplace(codePage, std::move(decoder)).first->second;
}

}  // namespace rezori::rtf
