#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace rezori {

class Connection;

// A node of the template tree (table 常见病变).
struct TemplateNode {
    int zid = 0;
    QString title;  // 疾病名称
};

// A template's two texts as stored: RTF or plain text.
struct TemplateTexts {
    QString findings;  // 超声表现
    QString conclusion;  // 超声诊断

    // A node without texts is a folder; applying it does nothing.
    bool isFolder() const { return findings.isEmpty() && conclusion.isEmpty(); }
};

// The general template library of the template database, read one tree
// level at a time.
class TemplateLibrary {
public:
    explicit TemplateLibrary(const Connection& connection) : connection_(connection) { }

    QList<TemplateNode> roots() const { return children(0); }
    QList<TemplateNode> children(int zid) const;
    // A deleted row reads as empty texts, that is as a folder.
    TemplateTexts texts(int zid) const;
    // The node's title; empty when there is no such node.
    QString title(int zid) const;
    // Adds a node under the parent (0 for a root) and returns its zid.
    int add(int parentZid, const QString& title, const TemplateTexts& texts, const QString& organ = QString()) const;

private:
    const Connection& connection_;
};

// A stored template text as plain text, lines joined with CR LF.
QString plainTemplateText(const QString& stored);

}  // namespace rezori
