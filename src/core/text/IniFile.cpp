#include "core/text/IniFile.h"

#include "core/Error.h"
#include "core/text/GbkCodec.h"
#include "core/text/VclInteger.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringView>

#include <algorithm>
#include <optional>
#include <utility>

namespace rezori {

namespace {

// INI files of the stations are a few kilobytes; anything this large is not
// one and is refused before it is read into memory.
constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;

constexpr char kUtf8ByteOrderMark[] = "\xEF\xBB\xBF";
// The array also holds a terminating NUL, so the BOM length is given on its own.
constexpr qsizetype kUtf8ByteOrderMarkSize = 3;

// Only ASCII blanks are trimmed: an ideographic space (U+3000) at the edge of
// a Chinese value is content.
bool isBlankChar(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\v' || c == u'\f';
}

QStringView trimmed(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlankChar(text[begin]))
        ++begin;
    while (end > begin && isBlankChar(text[end - 1]))
        --end;
    // Returns a view into text, which must outlive it; an all-blank text gives an empty view.
    return text.sliced(begin, end - begin);
}

// The form in which names are compared. A line break counts as a space, as
// it is written as one: a name read with a stray CR in it can still be
// written to.
QString folded(QStringView name)
{
    QString text = trimmed(name).toString();
    text.replace(u'\r', u' ').replace(u'\n', u' ');
    // Example: "Key\rName" and "KEY NAME" both fold to "key name".
    return text.toCaseFolded();
}

bool isBlank(QStringView line)
{
    return trimmed(line).isEmpty();
}

bool isComment(QStringView line)
{
    return trimmed(line).startsWith(u';');
}

// "[name]": the name runs to the last "]" of the line.
std::optional<QStringView> sectionNameOf(QStringView line)
{
    const QStringView text = trimmed(line);
    if (!text.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = text.lastIndexOf(u']');
    if (close < 0)
        return std::nullopt;
    // "[Main]" gives "Main", "[a]b]" gives "a]b" and "[]" an empty name, while "[Main" is no
    // header, so that line stays an ordinary line.
    return trimmed(text.sliced(1, close - 1));
}

struct KeyValue {
    QStringView name;
    QStringView value;
};

// "name=value" inside a section; the first "=" splits, the name is not empty.
std::optional<KeyValue> keyValueOf(QStringView line)
{
    if (isComment(line))
        return std::nullopt;
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0)
        return std::nullopt;
    const QStringView name = trimmed(line.first(equals));
    if (name.isEmpty())
        return std::nullopt;
    return KeyValue {name, trimmed(line.sliced(equals + 1))};
}

QStringView unquoted(QStringView value)
{
    // Strips one pair of matching quotes: "\"x\"" gives x, while "'x\"" and a lone "\"" stay as
    // they are.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        return value.sliced(1, value.size() - 2);
    return value;
}

// A name or value written into the file must not break its line.
QString singleLine(const QString& text)
{
    QString line = text;
    line.replace(u'\r', u' ').replace(u'\n', u' ');
    return line;
}

// Lines end in LF or CR LF; a final line end does not open another line.
QStringList splitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    // "a\r\nb\r\n" gives ["a", "b"] and "a\n\nb" keeps the empty middle line. An empty text gives
    // no lines, and a CR alone does not break a line.
    while (start < text.size()) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        QStringView line = QStringView(text).sliced(start, end - start);
        if (line.endsWith(u'\r'))
            line.chop(1);
        lines.append(line.toString());
        start = end + 1;
    }
    return lines;
}

[[noreturn]] void throwUnreadable(const QString& path)
{
    throw Error(ErrorCode::FileUnreadable, QStringLiteral("无法读取文件 %1").arg(path));
}

}  // namespace

void IniFile::Section::indexKeys()
{
    keyLine.clear();
    // Starts at 1 to skip the header. A repeated key keeps the line of its first occurrence, so
    // reads see the first value. After lines are removed this must run again, because positions
    // shift.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (const auto keyValue = keyValueOf(lines[i])) {
            const QString key = folded(keyValue->name);
            if (!keyLine.contains(key))
                keyLine.insert(key, i);
        }
    }
}

IniFile IniFile::fromBytes(const QByteArray& bytes, Encoding encoding)
{
    IniFile file;
    // A BOM overrides the requested encoding and is remembered so toBytes writes it back; a BOM is
    // therefore only ever written with UTF-8.
    file.byteOrderMark_ = bytes.startsWith(kUtf8ByteOrderMark);
    if (file.byteOrderMark_)
        encoding = Encoding::Utf8;
    file.encoding_ = encoding;

    const QByteArray content = file.byteOrderMark_ ? bytes.sliced(kUtf8ByteOrderMarkSize) : bytes;
    const QString text = encoding == Encoding::Utf8 ? QString::fromUtf8(content) : decodeGbk(content);

    for (const QString& line : splitLines(text)) {
        // Each header opens a new Section even when its name repeats; indexSections later decides
        // which one the name reaches.
        if (const auto name = sectionNameOf(line))
            file.sections_.push_back(Section {name->toString(), {line}, {}});
        else if (file.sections_.empty())
            file.preamble_.append(line);
        else
            file.sections_.back().lines.append(line);
    }
    for (Section& section : file.sections_)
        section.indexKeys();
    file.indexSections();
    return file;
}

IniFile IniFile::load(const QString& path, Encoding encoding)
{
    const QFileInfo info(path);
    // A missing file is not an error: the result is empty but keeps its path and encoding, so a
    // later save creates the file.
    if (!info.exists()) {
        IniFile file;
        file.path_ = path;
        file.encoding_ = encoding;
        return file;
    }
    // Devices and pipes could block or never end.
    if (!info.isFile())
        throwUnreadable(path);

    QFile device(path);
    if (!device.open(QIODevice::ReadOnly))
        throwUnreadable(path);
    // Reading one byte past the limit detects an oversized file without reading all of it; a file
    // of exactly 16 MiB is accepted.
    const QByteArray bytes = device.read(kMaxFileSize + 1);
    if (device.error() != QFileDevice::NoError)
        throwUnreadable(path);
    if (bytes.size() > kMaxFileSize)
        throw Error(ErrorCode::MalformedFile, QStringLiteral("文件 %1 过大，不是有效的INI文件").arg(path));

    IniFile file = fromBytes(bytes, encoding);
    file.path_ = path;
    return file;
}

QByteArray IniFile::toBytes() const
{
    QString text;
    // Every line, the last one too, ends in CR LF whatever the file used when read, so an LF-only
    // file is saved with CR LF.
    const auto append = [&text](const QStringList& lines) {
        for (const QString& line : lines) {
            text += line;
            text += u"\r\n";
        }
    };
    append(preamble_);
    for (const Section& section : sections_)
        append(section.lines);

    if (encoding_ == Encoding::Gbk)
        return encodeGbk(text);
    QByteArray bytes = byteOrderMark_ ? QByteArray(kUtf8ByteOrderMark) : QByteArray();
    bytes += text.toUtf8();
    return bytes;
}

void IniFile::save() const
{
    if (path_.isEmpty())
        throw Error(ErrorCode::InvalidArgument, QStringLiteral("INI文件没有文件名，无法保存"));
    saveAs(path_);
}

void IniFile::saveAs(const QString& path) const
{
    const QByteArray bytes = toBytes();
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Error(ErrorCode::FileUnwritable, QStringLiteral("无法写入文件 %1").arg(path));
}

QString IniFile::path() const
{
    return path_;
}

const IniFile::Section* IniFile::findSection(const QString& name) const
{
    const auto it = sectionIndex_.constFind(folded(name));
    return it == sectionIndex_.cend() ? nullptr : &sections_[*it];
}

IniFile::Section* IniFile::findSection(const QString& name)
{
    return const_cast<Section*>(std::as_const(*this).findSection(name));
}

const QString* IniFile::findKeyLine(const QString& section, const QString& key) const
{
    const Section* found = findSection(section);
    if (!found)
        return nullptr;
    const auto it = found->keyLine.constFind(folded(key));
    return it == found->keyLine.cend() ? nullptr : &found->lines[*it];
}

void IniFile::indexSections()
{
    sectionIndex_.clear();
    for (qsizetype i = 0; i < qsizetype(sections_.size()); ++i) {
        const QString name = folded(sections_[i].name);
        // The first section of a name wins. Later ones with the same folded name cannot be reached
        // by name, but they are still saved.
        if (!sectionIndex_.contains(name))
            sectionIndex_.insert(name, i);
    }
}

bool IniFile::hasSection(const QString& section) const
{
    return findSection(section) != nullptr;
}

bool IniFile::hasKey(const QString& section, const QString& key) const
{
    return findKeyLine(section, key) != nullptr;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const
{
    const QString* line = findKeyLine(section, key);
    if (!line)
        return defaultValue;
    // Indexed lines are always key lines, so the optional holds a value; a line Port = "8080"
    // reads as 8080.
    return unquoted(keyValueOf(*line)->value).toString();
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const
{
    // An absent key reaches parseVclInteger as an empty string; whenever it returns no value,
    // defaultValue is the result.
    return parseVclInteger(readString(section, key, QString())).value_or(defaultValue);
}

bool IniFile::readBool(const QString& section, const QString& key, bool defaultValue) const
{
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    // Names are made single-line and trimmed so they read back as written. The value is only made
    // single-line, so blanks at its ends are written but trimmed again on read.
    const QString sectionName = trimmed(singleLine(section)).toString();
    const QString keyName = trimmed(singleLine(key)).toString();
    const QString text = singleLine(value);

    Section* target = findSection(sectionName);
    if (!target) {
        // A new section goes at the end of the file; since the name was not found, its folded form
        // is free in the index.
        sections_.push_back(Section {sectionName, {u'[' + sectionName + u']'}, {}});
        sectionIndex_.insert(folded(sectionName), qsizetype(sections_.size()) - 1);
        target = &sections_.back();
    }

    if (const auto it = target->keyLine.constFind(folded(keyName)); it != target->keyLine.cend()) {
        QString& line = target->lines[*it];
        const QString existingName = keyValueOf(line)->name.toString();
        // Only the first occurrence is rewritten, keeping the file's spelling of the name: "Port =
        // 1" written as ("port", "2") becomes "Port=2".
        line = existingName + u'=' + text;
        return;
    }

    qsizetype at = target->lines.size();
    // A new key goes above the trailing blank and comment lines, which stay as the gap before the
    // next section, and never above the header: ["[A]", "x=1", "", ";c"] receives it at position
    // 2.
    while (at > 1 && (isBlank(target->lines[at - 1]) || isComment(target->lines[at - 1])))
        --at;
    target->lines.insert(at, keyName + u'=' + text);
    // Only blank and comment lines follow, so no index moves; the line is
    // indexed as a re-read of the file would see it.
    if (const auto keyValue = keyValueOf(target->lines[at])) {
        // A key name holding "=" reads back under its part before the first "=", and an empty name
        // is no key at all, which this reparse reflects.
        const QString name = folded(keyValue->name);
        if (!target->keyLine.contains(name))
            target->keyLine.insert(name, at);
    }
}

void IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QStringList IniFile::sections() const
{
    QStringList names;
    for (qsizetype i = 0; i < qsizetype(sections_.size()); ++i) {
        // Gives one name per folded name, in file order, spelled as in its first section.
        if (sectionIndex_.value(folded(sections_[i].name)) == i)
            names.append(sections_[i].name);
    }
    return names;
}

QStringList IniFile::keys(const QString& section) const
{
    const Section* found = findSection(section);
    if (!found)
        return {};
    QStringList names;
    for (qsizetype i = 1; i < found->lines.size(); ++i) {
        const auto keyValue = keyValueOf(found->lines[i]);
        if (keyValue && found->keyLine.value(folded(keyValue->name)) == i)
            names.append(keyValue->name.toString());
    }
    return names;
}

void IniFile::eraseSection(const QString& section)
{
    const QString name = folded(section);
    if (!sectionIndex_.contains(name))
        return;
    // Every section of that folded name is removed, duplicates too, and the indexes are rebuilt
    // because positions shift.
    std::erase_if(sections_, [&name](const Section& s) { return folded(s.name) == name; });
    indexSections();
}

void IniFile::deleteKey(const QString& section, const QString& key)
{
    Section* target = findSection(section);
    const QString name = folded(key);
    if (!target || !target->keyLine.contains(name))
        return;
    const auto isThatKey = [&name](const QString& line) {
        const auto keyValue = keyValueOf(line);
        return keyValue && folded(keyValue->name) == name;
    };
    // The header (first line) stays whatever it looks like.
    target->lines.erase(std::remove_if(target->lines.begin() + 1, target->lines.end(), isThatKey), target->lines.end());
    target->indexKeys();
}

}  // namespace rezori
