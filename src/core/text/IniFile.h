#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace rezori {

// A Windows INI file, read and written as the Windows profile routines did,
// so that files stay exchangeable with the Windows stations.
//
// Reading: section and key names match without regard to letter case;
// whitespace around names and values is dropped; a value enclosed in a
// matching pair of double or single quotes is returned without them; lines
// whose first non-blank character is ";" are comments; in a key line the
// first "=" separates name and value. Where a section or key occurs twice,
// the first occurrence is the one read and written. Lines may end in CR LF or
// LF. Lines before the first section, comments, and lines that are neither
// section nor key are kept as they are.
//
// Writing changes only the lines concerned: the order of sections and keys,
// comments, blank lines and the letter case of existing names stay. A changed
// key line is rewritten as "name=value" under its existing name; a new key
// follows the last line of its section that is neither blank nor a comment
// (blank lines and a comment block ahead of the next section stay where they
// are); a new section is added at the end of the file. Line breaks inside
// names and values are written as spaces, so a value cannot start a line of
// its own. Every line is written with CR LF.
//
// Files are in GBK unless the caller asks for UTF-8 (files of our own). A
// file that starts with the UTF-8 byte order mark is UTF-8 whatever the
// caller asked for, and is written back as UTF-8 with the mark.
class IniFile {
public:
    enum class Encoding { Gbk, Utf8 };

    IniFile() = default;

    static IniFile fromBytes(const QByteArray& bytes, Encoding encoding = Encoding::Gbk);

    // A missing file gives an empty file that will be saved to `path`. A
    // file that cannot be read, or is larger than any INI file (16 MiB),
    // throws Error (FileUnreadable, MalformedFile).
    static IniFile load(const QString& path, Encoding encoding = Encoding::Gbk);

    QByteArray toBytes() const;

    // Replaces the file atomically; throws Error(FileUnwritable) on failure,
    // Error(InvalidArgument) when the file has no path (not loaded).
    void save() const;
    void saveAs(const QString& path) const;

    QString path() const;

    bool hasSection(const QString& section) const;
    bool hasKey(const QString& section, const QString& key) const;

    QString readString(const QString& section, const QString& key, const QString& defaultValue) const;
    // Decimal, "$hex" or "0xhex" text (see parseVclInteger); anything else,
    // including an empty value, gives the default.
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    // An integer other than 0 is true; text that is no integer ("True")
    // gives the default, as on the Windows stations.
    bool readBool(const QString& section, const QString& key, bool defaultValue) const;

    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value);  // "1" or "0"

    QStringList sections() const;  // in file order, each name once
    QStringList keys(const QString& section) const;  // in file order, each name once

    // Removes every section of that name with all its lines.
    void eraseSection(const QString& section);
    // Removes every line of that key from the section that is read.
    void deleteKey(const QString& section, const QString& key);

private:
    struct Section {
        QString name;
        QStringList lines;  // the header line first
        QHash<QString, qsizetype> keyLine;  // folded key name -> index in lines, first occurrence

        void indexKeys();
    };

    const Section* findSection(const QString& name) const;
    Section* findSection(const QString& name);
    const QString* findKeyLine(const QString& section, const QString& key) const;
    void indexSections();

    QString path_;
    Encoding encoding_ = Encoding::Gbk;
    bool byteOrderMark_ = false;
    QStringList preamble_;  // lines before the first section
    std::vector<Section> sections_;  // in file order, duplicates included
    QHash<QString, qsizetype> sectionIndex_;  // folded name -> first section of that name
};

}  // namespace rezori
