/*
 * Corrects the text layer of a PDF so that copied text gives unified ideographs where the font's
 * ToUnicode maps give radical characters. It reads the whole file, follows the cross-reference
 * sections from startxref back through /Prev, and collects each object that a /ToUnicode key
 * refers to. Each such CMap (uncompressed and with a direct length) is parsed; single-character
 * mappings whose text never appears in drawnText are replaced, and each changed CMap is written
 * again as a new object under the same number. The new objects, an xref section and a trailer are
 * appended as an incremental update after the unchanged original bytes. Any structure outside
 * these expectations throws MalformedFile.
 */
#include "output/layout/PdfTextLayer.h"

#include "core/Error.h"
#include "output/layout/CjkRadicals.h"

#include <QFile>
#include <QSaveFile>

#include <map>
#include <optional>
#include <set>
#include <vector>

namespace rezori {

namespace {

// Output blocks are split at this size, so 250 entries give blocks of 100, 100 and 50.
constexpr int kEntriesPerBlock = 100;  // the most a CMap block may hold

// Never returns; what is a short tag for the part that could not be read, shown in the message.
[[noreturn]] void malformed(const QString& path, const char* what)
{
    throw Error(ErrorCode::MalformedFile,
        QStringLiteral("PDF 文件的文字层无法更正 (%1): %2").arg(QString::fromLatin1(what), path));
}

bool isSpace(char c)
{
    // PDF white space, which includes NUL.
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

bool isDelimiter(char c)
{
    return isSpace(c) || c == '/' || c == '<' || c == '>' || c == '[' || c == ']' || c == '(' || c == ')';
}

qsizetype skipSpace(const QByteArray& data, qsizetype at)
{
    while (at < data.size() && isSpace(data[at]))
        ++at;
    return at;
}

// The unsigned number at `at` (after white space), and where it ends.
std::optional<std::pair<qint64, qsizetype>> numberAt(const QByteArray& data, qsizetype at)
{
    at = skipSpace(data, at);
    const qsizetype start = at;
    while (at < data.size() && data[at] >= '0' && data[at] <= '9')
        ++at;
    // More than 12 digits is rejected, so toLongLong cannot overflow; no digits at all gives
    // nullopt.
    if (at == start || at - start > 12)
        return std::nullopt;
    return std::make_pair(data.mid(start, at - start).toLongLong(), at);
}

struct ObjectRef {
    int number = 0;
    int generation = 0;

    // Ordered by number, then generation, so a reference can key a std::set.
    auto operator<=>(const ObjectRef&) const = default;
    QByteArray text() const { return QByteArray::number(number) + ' ' + QByteArray::number(generation) + " R"; }
};

// "N G R" at `at`.
std::optional<ObjectRef> refAt(const QByteArray& data, qsizetype at)
{
    const auto number = numberAt(data, at);
    const auto generation = number ? numberAt(data, number->second) : std::nullopt;
    if (!generation)
        return std::nullopt;
    const qsizetype r = skipSpace(data, generation->second);
    // The "R" must end the data or be followed by a delimiter, so "12 0 RG" is not read as a
    // reference.
    if (r >= data.size() || data[r] != 'R' || (r + 1 < data.size() && !isDelimiter(data[r + 1])))
        return std::nullopt;
    return ObjectRef{static_cast<int>(number->first), static_cast<int>(generation->first)};
}

// Where the value of `key` starts in a dictionary's text.
std::optional<qsizetype> valueOf(const QByteArray& dictionary, const QByteArray& key)
{
    // A plain text search in which the key must be followed by a delimiter, so "/Length" does not
    // match "/Length1". The result is the index just after the key.
    for (qsizetype at = dictionary.indexOf(key); at >= 0; at = dictionary.indexOf(key, at + 1)) {
        const qsizetype end = at + key.size();
        if (end >= dictionary.size() || isDelimiter(dictionary[end]))
            return end;
    }
    return std::nullopt;
}

// The newest cross-reference sections of a file with its updates: where each
// object is, and the newest trailer.
struct CrossReference {
    // Byte offset by object number, for in-use entries only.
    std::map<int, qsizetype> offsets;
    // The trailer dictionary of the newest section.
    QByteArray trailer;
    // Where the newest xref section starts; it becomes /Prev of the appended update.
    qint64 startxref = 0;
};

CrossReference readCrossReference(const QByteArray& data, const QString& path)
{
    CrossReference result;
    const qsizetype startxref = data.lastIndexOf("startxref");
    const auto first = startxref < 0 ? std::nullopt : numberAt(data, startxref + 9);
    if (!first)
        malformed(path, "startxref");
    result.startxref = first->first;
    // Offsets already seen stop the /Prev chain from looping.
    std::set<qint64> visited;
    for (std::optional<qint64> section = first->first; section;) {
        if (*section >= data.size() || !visited.insert(*section).second)
            malformed(path, "xref");
        qsizetype at = skipSpace(data, *section);
        if (!data.mid(at, 4).startsWith("xref"))
            malformed(path, "xref");  // Qt writes classic tables, never streams
        at += 4;
        // Subsections "start count" with 20-byte entries, up to "trailer".
        for (;;) {
            const auto start = numberAt(data, at);
            if (!start)
                break;
            const auto count = numberAt(data, start->second);
            if (!count)
                malformed(path, "xref");
            at = skipSpace(data, count->second);
            // Each entry is 20 bytes, a 10-digit offset, a space, a 5-digit generation, a space
            // and the type at byte 17, as in "0000000017 00000 n \n". The check ensures the type
            // byte exists.
            for (qint64 i = 0; i < count->first; ++i, at += 20) {
                if (at + 18 > data.size())
                    malformed(path, "xref");
                const int number = static_cast<int>(start->first + i);
                // Newer sections are read first, so the first offset seen for a number is kept and
                // older ones are ignored.
                if (data[at + 17] == 'n' && !result.offsets.count(number))
                    result.offsets[number] = data.mid(at, 10).toLongLong();
            }
        }
        at = skipSpace(data, at);
        const qsizetype open = data.indexOf("<<", at);
        const qsizetype close = open < 0 ? -1 : data.indexOf(">>", open);
        if (!data.mid(at, 7).startsWith("trailer") || close < 0)
            malformed(path, "trailer");
        const QByteArray trailer = data.mid(open, close + 2 - open);
        if (result.trailer.isEmpty())
            result.trailer = trailer;
        section.reset();
        // /Prev continues with the next older section; without it the loop ends.
        if (const auto prev = valueOf(trailer, "/Prev")) {
            const auto offset = numberAt(trailer, *prev);
            if (!offset)
                malformed(path, "Prev");
            section = offset->first;
        }
    }
    return result;
}

// The stream of an uncompressed object, as Qt writes ToUnicode maps.
QByteArray streamOf(const QByteArray& data, qsizetype offset, const ObjectRef& ref, const QString& path)
{
    const QByteArray header = QByteArray::number(ref.number) + ' ' + QByteArray::number(ref.generation) + " obj";
    qsizetype at = skipSpace(data, offset);
    // The object header must start right at the xref offset, after white space.
    if (data.mid(at, header.size()) != header)
        malformed(path, "object");
    const qsizetype open = data.indexOf("<<", at);
    const qsizetype close = open < 0 ? -1 : data.indexOf(">>", open);
    const qsizetype stream = close < 0 ? -1 : data.indexOf("stream", close);
    if (stream < 0)
        malformed(path, "stream");
    const QByteArray dictionary = data.mid(open, close + 2 - open);
    const auto lengthAt = valueOf(dictionary, "/Length");
    const auto length = lengthAt ? numberAt(dictionary, *lengthAt) : std::nullopt;
    // Only a direct /Length without /Filter is accepted, because the stream bytes are read as they
    // are.
    if (!length || refAt(dictionary, *lengthAt) || valueOf(dictionary, "/Filter"))
        malformed(path, "ToUnicode");
    qsizetype begin = stream + 6;
    // The end-of-line after "stream" (CRLF or LF) is not part of the data.
    if (data.mid(begin, 2) == "\r\n")
        begin += 2;
    else if (begin < data.size() && data[begin] == '\n')
        ++begin;
    if (begin + length->first > data.size())
        malformed(path, "stream");
    return data.mid(begin, length->first);
}

// A ToUnicode CMap: each character code of the font with its text.
struct UnicodeMap {
    // Kept sorted by code, so the rewritten CMap lists codes in ascending order.
    std::map<quint32, QString> entries;
    // Taken from the hex width of the last code parsed, so "0041" gives 2.
    int codeBytes = 2;
};

struct Token {
    enum Kind { Hex, Word, Open, Close } kind;
    QByteArray text;
};

std::vector<Token> tokenize(const QByteArray& cmap)
{
    std::vector<Token> tokens;
    for (qsizetype at = skipSpace(cmap, 0); at < cmap.size(); at = skipSpace(cmap, at)) {
        const char c = cmap[at];
        // A "<" not followed by another "<" starts a hex string; an unterminated one ends
        // tokenizing. Anything else, up to a delimiter, becomes a word.
        if (c == '<' && at + 1 < cmap.size() && cmap[at + 1] != '<') {
            const qsizetype end = cmap.indexOf('>', at);
            if (end < 0)
                break;
            tokens.push_back({Token::Hex, cmap.mid(at + 1, end - at - 1)});
            at = end + 1;
        } else if (c == '[' || c == ']') {
            tokens.push_back({c == '[' ? Token::Open : Token::Close, {}});
            ++at;
        } else {
            const qsizetype start = at++;
            while (at < cmap.size() && !isDelimiter(cmap[at]))
                ++at;
            tokens.push_back({Token::Word, cmap.mid(start, at - start)});
        }
    }
    return tokens;
}

QString utf16Text(const QByteArray& hex)
{
    // Hex becomes big-endian UTF-16 units, so "4E2D" gives U+4E2D; an odd trailing byte is
    // dropped.
    const QByteArray bytes = QByteArray::fromHex(hex);
    QString text;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        text.append(QChar(static_cast<char16_t>((static_cast<uchar>(bytes[i]) << 8) | static_cast<uchar>(bytes[i + 1]))));
    return text;
}

UnicodeMap readUnicodeMap(const QByteArray& cmap, const QString& path)
{
    UnicodeMap map;
    const std::vector<Token> tokens = tokenize(cmap);
    // A missing token or a token of the wrong kind throws, so truncated blocks fail instead of
    // reading past the end.
    const auto hexAt = [&](std::size_t i) -> const QByteArray& {
        if (i >= tokens.size() || tokens[i].kind != Token::Hex)
            malformed(path, "CMap");
        return tokens[i].text;
    };
    const auto code = [&](std::size_t i) {
        const QByteArray& hex = hexAt(i);
        map.codeBytes = static_cast<int>(hex.size() / 2);
        return static_cast<quint32>(hex.toUInt(nullptr, 16));
    };
    const auto isWord = [&](std::size_t i, const char* word) {
        return i < tokens.size() && tokens[i].kind == Token::Word && tokens[i].text == word;
    };
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (isWord(i, "beginbfchar")) {
            // bfchar blocks are pairs of a code and its text.
            for (++i; !isWord(i, "endbfchar"); i += 2)
                map.entries[code(i)] = utf16Text(hexAt(i + 1));
        } else if (isWord(i, "beginbfrange")) {
            for (++i; !isWord(i, "endbfrange");) {
                const quint32 low = code(i);
                const quint32 high = code(i + 1);
                // Ranges that run backwards or cover more than 65536 codes are rejected, which
                // bounds the loops below.
                if (high < low || high - low > 0xFFFF)
                    malformed(path, "CMap");
                i += 2;
                // An array gives one text per code in the range.
                if (i < tokens.size() && tokens[i].kind == Token::Open) {
                    for (quint32 c = low; c <= high; ++c)
                        map.entries[c] = utf16Text(hexAt(++i));
                    if (++i >= tokens.size() || tokens[i].kind != Token::Close)
                        malformed(path, "CMap");
                } else {
                    const QString first = utf16Text(hexAt(i));
                    if (first.isEmpty())
                        malformed(path, "CMap");
                    for (quint32 c = low; c <= high; ++c) {
                        QString text = first;
                        // Without an array, the last unit of the first text is incremented for
                        // each code, so <0010> <0012> <0041> maps the codes to A, B and C.
                        text.back() = QChar(static_cast<char16_t>(text.back().unicode() + (c - low)));
                        map.entries[c] = text;
                    }
                }
                ++i;
            }
        }
    }
    return map;
}

// Replaces radicals by their ideographs; true when any was replaced.
bool correctRadicals(UnicodeMap& map, const QString& drawnText)
{
    bool corrected = false;
    for (auto& [code, text] : map.entries) {
        const QList<uint> characters = text.toUcs4();
        // Only texts of a single code point are considered. A character that does appear in the
        // drawn text keeps its mapping.
        if (characters.size() != 1 || drawnText.contains(text))
            continue;
        const char32_t ideograph = unifiedIdeographOf(characters.front());
        // unifiedIdeographOf gives zero when it has no replacement, and that mapping is left as it
        // is.
        if (ideograph) {
            text = QString::fromUcs4(&ideograph, 1);
            corrected = true;
        }
    }
    return corrected;
}

QByteArray hex(quint32 value, int bytes)
{
    // Upper-case hex padded with zeros to two digits per byte, so hex(0x41, 2) gives "0041";
    // larger values are not cut.
    return QByteArray::number(value, 16).toUpper().rightJustified(2 * bytes, '0');
}

// The CMap with its mappings replaced, everything around them kept.
QByteArray writeUnicodeMap(const QByteArray& original, const UnicodeMap& map, const QString& path)
{
    qsizetype firstBlock = -1;
    for (const char* word : {"beginbfrange", "beginbfchar"}) {
        const qsizetype at = original.indexOf(word);
        if (at >= 0 && (firstBlock < 0 || at < firstBlock))
            firstBlock = at;
    }
    const qsizetype end = original.indexOf("endcmap");
    if (firstBlock < 0 || end < 0)
        malformed(path, "CMap");
    // Everything before the line that holds the first mapping block is kept; without an earlier
    // newline, lastIndexOf gives -1 and the prefix is empty.
    QByteArray cmap = original.left(original.lastIndexOf('\n', firstBlock) + 1);
    auto entry = map.entries.begin();
    // Every mapping, including those that came from ranges, is written as a bfchar entry, so the
    // original blocks between the prefix and "endcmap" are dropped.
    for (std::size_t left = map.entries.size(); left > 0;) {
        const std::size_t block = std::min<std::size_t>(left, kEntriesPerBlock);
        cmap += QByteArray::number(static_cast<qulonglong>(block)) + " beginbfchar\n";
        for (std::size_t i = 0; i < block; ++i, ++entry) {
            cmap += '<' + hex(entry->first, map.codeBytes) + "> <";
            // Each UTF-16 unit becomes four hex digits.
            for (const QChar unit : entry->second)
                cmap += hex(unit.unicode(), 2);
            cmap += ">\n";
        }
        cmap += "endbfchar\n";
        left -= block;
    }
    return cmap + original.mid(end);
}

std::set<ObjectRef> toUnicodeRefs(const QByteArray& data)
{
    std::set<ObjectRef> refs;
    static const QByteArray key("/ToUnicode");
    // The whole file is searched as text; the set drops references shared by several fonts and
    // keeps them in order.
    for (qsizetype at = data.indexOf(key); at >= 0; at = data.indexOf(key, at + key.size())) {
        if (const auto ref = refAt(data, at + key.size()))
            refs.insert(*ref);
    }
    return refs;
}

}  // namespace

void correctPdfTextLayer(const QString& path, const QString& drawnText)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(ErrorCode::FileUnreadable, QStringLiteral("PDF 文件无法读取: ") + path);
    const QByteArray data = file.readAll();
    file.close();

    const CrossReference xref = readCrossReference(data, path);
    // The update must start on a new line.
    QByteArray update = data.endsWith('\n') ? QByteArray() : QByteArray("\n");
    std::map<int, qsizetype> written;
    for (const ObjectRef& ref : toUnicodeRefs(data)) {
        const auto offset = xref.offsets.find(ref.number);
        if (offset == xref.offsets.end())
            malformed(path, "ToUnicode");
        const QByteArray original = streamOf(data, offset->second, ref, path);
        UnicodeMap map = readUnicodeMap(original, path);
        // A map that needs no change is not written again.
        if (!correctRadicals(map, drawnText))
            continue;
        const QByteArray cmap = writeUnicodeMap(original, map, path);
        // The new object starts after the original bytes plus the part of the update written so
        // far.
        written[ref.number] = data.size() + update.size();
        // Reusing the number and generation lets the new xref entry replace the old object for
        // readers.
        update += QByteArray::number(ref.number) + ' ' + QByteArray::number(ref.generation) + " obj\n<< /Length "
            + QByteArray::number(cmap.size()) + " >>\nstream\n" + cmap + "\nendstream\nendobj\n";
    }
    if (written.empty())
        return;

    const qsizetype xrefAt = data.size() + update.size();
    update += "xref\n";
    for (const auto& [number, offset] : written) {
        // Each object gets its own one-entry subsection "N 1" with a 20-byte entry.
        update += QByteArray::number(number) + " 1\n" + QByteArray::number(offset).rightJustified(10, '0')
            + " 00000 n \n";
    }
    update += "trailer\n<<";
    // /Size, /Root and /Info are copied from the newest trailer, either as a reference or as a
    // number, and keys it lacks are skipped. /Size can stay because no new object numbers are
    // added.
    for (const char* key : {"/Size", "/Root", "/Info"}) {
        const auto at = valueOf(xref.trailer, key);
        if (!at)
            continue;
        const auto ref = refAt(xref.trailer, *at);
        const auto number = numberAt(xref.trailer, *at);
        if (!ref && !number)
            malformed(path, "trailer");
        update += ' ' + QByteArray(key) + ' ' + (ref ? ref->text() : QByteArray::number(number->first));
    }
    // /Prev links the update to the previous newest xref, so older objects stay reachable.
    update += " /Prev " + QByteArray::number(xref.startxref) + " >>\nstartxref\n" + QByteArray::number(xrefAt)
        + "\n%%EOF\n";

    // QSaveFile writes to a temporary file and replaces the original only on commit, so a failed
    // write leaves the old file in place.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size() || out.write(update) != update.size()
        || !out.commit())
        throw Error(ErrorCode::FileUnwritable, QStringLiteral("PDF 文件无法写入: ") + path);
}

}  // namespace rezori
