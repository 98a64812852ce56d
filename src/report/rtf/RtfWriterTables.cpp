/*
 * Builds the three lookup tables of an RTF header: fonts, lists and colours. Each table hands out
 * an index the first time the writer meets a font family, a QTextList or a colour, and keeps it in
 * a hash so that a repeat gets the same index. Its write then appends the collected entries as RTF
 * groups, so write must come after every lookup. Font indexes count from 0, with the default
 * family first. List and colour numbers count from 1, as list ids start at 1 and colour entry 0 is
 * the automatic entry.
 */
#include "report/rtf/RtfWriterTables.h"

#include "report/rtf/RtfControlWords.h"

#include <QTextList>

#include <algorithm>

namespace rezori::rtf {

namespace {

// The \fcharset values the font table writes. Each font holds exactly one of them.
constexpr int kWesternCharset = 0;
constexpr int kSymbolCharset = 2;
constexpr int kGbkCharset = 134;

// An empty family also passes, so it is given the Western charset.
bool isAscii(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

}  // namespace

// Registering the default family first gives it index 0, which the \deff0 of the header refers to.
RtfFontTable::RtfFontTable(const QString& defaultFamily)
{
    indexOf(defaultFamily);
}

// A new family takes the next slot, and its charset comes from its name alone. A family of ASCII
// letters starts at 0 and can later become GBK through markChinese. A name with CJK characters is
// 134 from the start.
int RtfFontTable::indexOf(const QString& family)
{
    const auto found = indexes_.constFind(family);
    if (found != indexes_.constEnd())
        return *found;
    const int index = static_cast<int>(fonts_.size());
    fonts_.push_back({family, isAscii(family) ? kWesternCharset : kGbkCharset});
    indexes_.insert(family, index);
    return index;
}

// The index must be one handed out by indexOf or symbolFont. Symbol and GBK entries stay as they
// are.
void RtfFontTable::markChinese(int index)
{
    if (fonts_[index].charset == kWesternCharset)
        fonts_[index].charset = kGbkCharset;
}

// The entry is added on first request, at whatever slot is next. With three fonts already known it
// becomes 3, and every later call returns 3.
int RtfFontTable::symbolFont()
{
    if (symbolFont_ < 0) {
        symbolFont_ = static_cast<int>(fonts_.size());
        fonts_.push_back({QStringLiteral("Symbol"), kSymbolCharset});
    }
    return symbolFont_;
}

// Symbol entries are written as \ftech and the others as \fnil. The encoder's Unicode skip count
// is saved before each name and restored after it. This stops whatever encoding the name does to
// that count from carrying into the next entry.
void RtfFontTable::write(QByteArray& out, RtfTextEncoder& encoder) const
{
    out.append("{\\fonttbl");
    for (size_t i = 0; i < fonts_.size(); ++i) {
        const Font& font = fonts_[i];
        const int skip = encoder.unicodeSkip();
        out.append("{\\f" + QByteArray::number(qulonglong(i)) + (font.charset == kSymbolCharset ? "\\ftech" : "\\fnil")
            + "\\fcharset" + QByteArray::number(font.charset) + ' ');
        if (font.charset == kGbkCharset)
            encoder.writeGbkName(out, font.name);
        else
            encoder.write(out, font.name);
        out.append(";}");
        encoder.restoreUnicodeSkip(skip);
    }
    out.append("}\r\n");
}

// A list's style is captured at its first call, and later calls only compare the pointer. For
// example, the first list gets 1, a second list 2, and the first again 1.
int RtfListTable::overrideOf(const QTextList* list)
{
    const auto found = numbers_.constFind(list);
    if (found != numbers_.constEnd())
        return *found;
    styles_.push_back(list->format().style());
    const int number = static_cast<int>(styles_.size());
    numbers_.insert(list, number);
    return number;
}

// Writes nothing when no list was seen. Otherwise, entry i becomes \listid and \ls number i+1,
// matching what overrideOf returned. A bullet level prints U+2022, with "?" for readers without
// Unicode. Any other level prints its number followed by a period. All levels use a hanging
// indent.
void RtfListTable::write(QByteArray& out) const
{
    if (styles_.empty())
        return;
    out.append("{\\*\\listtable");
    for (size_t i = 0; i < styles_.size(); ++i) {
        const QByteArray id = QByteArray::number(qulonglong(i + 1));
        const int numbering = levelNumberingOf(styles_[i]);
        const QByteArray nfc = QByteArray::number(numbering);
        out.append("{\\list\\listtemplateid" + id + "\\listsimple{\\listlevel\\levelnfc" + nfc + "\\levelnfcn" + nfc
            + "\\leveljc0\\leveljcn0\\levelfollow0\\levelstartat1");
        if (styleOfLevelNumbering(numbering) == QTextListFormat::ListDisc)
            out.append("{\\leveltext\\'01\\uc1\\u8226 ?;}{\\levelnumbers;}");
        else
            out.append("{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}");
        out.append("\\fi-360\\li720}{\\listname ;}\\listid" + id + "}");
    }
    out.append("}\r\n{\\*\\listoverridetable");
    for (size_t i = 0; i < styles_.size(); ++i) {
        const QByteArray id = QByteArray::number(qulonglong(i + 1));
        out.append("{\\listoverride\\listid" + id + "\\listoverridecount0\\ls" + id + "}");
    }
    out.append("}\r\n");
}

// The key is rgb(), which drops alpha, so colours that differ only in alpha share one entry. The
// first colour gets 1 because the table's empty entry 0 comes before it.
int RtfColourTable::indexOf(const QColor& colour)
{
    const QRgb rgb = colour.rgb();
    const auto found = indexes_.constFind(rgb);
    if (found != indexes_.constEnd())
        return *found;
    colours_.push_back(rgb);
    const int index = static_cast<int>(colours_.size());
    indexes_.insert(rgb, index);
    return index;
}

void RtfColourTable::write(QByteArray& out) const
{
    // The lone ";" is the empty automatic entry 0.
    out.append("{\\colortbl ;");
    for (const QRgb rgb : colours_) {
        out.append("\\red" + QByteArray::number(qRed(rgb)) + "\\green" + QByteArray::number(qGreen(rgb)) + "\\blue"
            + QByteArray::number(qBlue(rgb)) + ';');
    }
    out.append("}\r\n");
}

}  // namespace rezori::rtf
