#pragma once

#include <QString>
#include <pugixml.hpp>

namespace rezori {

// The configuration store over "config.xml": values addressed by a section
// path ("/config/Print", "/config/MainForm/toolbar") and an attribute, each
// read with the caller's default. Section and attribute names are
// case-sensitive: "/config/MainForm" and "/config/mainform" are two sections.
//
// Reading a missing section creates it (and its ancestors) in memory, never
// the attribute; the next save writes such empty sections. Writes change the
// in-memory document; callers save at once. A save always goes to the
// absolute path the store was loaded from and replaces the file atomically.
//
// One instance serves the whole program, so that no window's stale copy can
// overwrite another window's save.
class TSystemParams {
public:
    TSystemParams();  // empty document
    explicit TSystemParams(const QString& fileName);  // LoadFromFile

    TSystemParams(const TSystemParams&) = delete;
    TSystemParams& operator=(const TSystemParams&) = delete;

    // Throws Error(FileMissing) with "<file> 文件没有找到,加载xml失败" when the
    // file does not exist, Error(MalformedFile) naming the file and the line
    // when it is not well-formed XML.
    void LoadFromFile(const QString& fileName);
    // Parses the bytes of a config.xml read from `fileName`; the same errors.
    void LoadFromBytes(const QByteArray& bytes, const QString& fileName);
    void Save() const;
    void SaveAs(const QString& fileName) const;
    QString FileName() const { return fileName_; }

    pugi::xml_document& GetDocument() { return document_; }
    const pugi::xml_document& GetDocument() const { return document_; }

    // Finds or creates the element chain of a section path; a path without
    // the leading "/" ("config/FireTran") resolves the same way. Throws
    // Error(RootConflict) when the path names a root other than the
    // document's.
    pugi::xml_node ForceNode(const QString& sectionPath);

    QString ReadString(const QString& section, const QString& attribute, const QString& defaultValue);
    // Strict: text that is not a decimal 32-bit integer throws Error(Conversion).
    int ReadInteger(const QString& section, const QString& attribute, int defaultValue);
    // Lenient: "True"/"False" in any case or a number (non-zero is true);
    // anything else gives the default.
    bool ReadBool(const QString& section, const QString& attribute, bool defaultValue);

    void WriteString(const QString& section, const QString& attribute, const QString& value);
    void WriteInteger(const QString& section, const QString& attribute, int value);
    void WriteBool(const QString& section, const QString& attribute, bool value);

    // Text content of the one node an XPath selects, or the default.
    QString ReadNodeText(const QString& xpath, const QString& defaultValue) const;
    // Sets the text of the node an XPath selects; when there is none, the
    // path is forced as a section path and the new element gets the text.
    void WriteNodeText(const QString& xpath, const QString& text);

private:
    pugi::xml_document document_;
    QString fileName_;
};

}  // namespace rezori
