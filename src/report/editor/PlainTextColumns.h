#pragma once

#include <QString>

class QTextDocument;

namespace rezori {

// The plain forms stored beside the report texts (jinchasuojian,
// jianchajielun, jianyi): lines joined with CR LF, as the printed report
// reads them.
QString plainTextForColumn(const QTextDocument& document);
QString plainTextForColumn(const QString& editorText);

// A stored plain text as an editor holds it: CR LF and lone CR become line
// feeds.
QString plainTextForEditor(const QString& columnText);

}  // namespace rezori
