#pragma once

#include <QByteArray>
#include <QStringList>
#include <QTextCharFormat>

class QTextDocument;
class QTextTable;

namespace rezori::test {

inline QString u(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The RTF fixture tests/fixtures/rtf/<name>.
QByteArray rtfFixture(const char* name);

// The text of every block in document order, table cells included.
QStringList blockTexts(const QTextDocument& document);

// The character format of the first character of the first occurrence of
// text; fails the test when the text is missing.
QTextCharFormat formatOf(const QTextDocument& document, const QString& text);

// The document's first table, or nullptr.
QTextTable* firstTable(QTextDocument& document);

// The text of a table cell, blocks separated by U+2029.
QString cellText(const QTextTable& table, int row, int column);

// The document read from RTF, written again, and read back.
void roundTrip(const QTextDocument& document, QTextDocument& result);

}  // namespace rezori::test
