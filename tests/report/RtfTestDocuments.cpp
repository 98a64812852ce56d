/*
 * Shared helpers for the RTF reader and writer tests: loading fixtures, listing block texts,
 * reading the format at a piece of text, finding a table and a cell's text, and a write-then-read
 * round trip. Problems are reported through gtest expectations, so a missing fixture or missing
 * text fails the calling test without stopping it.
 */
#include "RtfTestDocuments.h"

#include "TestFiles.h"
#include "report/rtf/RtfDocument.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <gtest/gtest.h>

namespace rezori::test {

QByteArray rtfFixture(const char* name)
{
    const QByteArray bytes = readFile(fixture("rtf/") + QString::fromUtf8(name));
    EXPECT_FALSE(bytes.isEmpty()) << name;
    return bytes;
}

QStringList blockTexts(const QTextDocument& document)
{
    QStringList texts;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        texts << block.text();
    return texts;
}

QTextCharFormat formatOf(const QTextDocument& document, const QString& text)
{
    const QTextCursor found = document.find(text);
    EXPECT_FALSE(found.isNull()) << text.toStdString();
    // QTextCursor::charFormat gives the format of the character before the cursor, so moving one
    // past the match start reads the match's first character.
    QTextCursor at(const_cast<QTextDocument*>(&document));
    at.setPosition(found.selectionStart() + 1);
    return at.charFormat();
}

QTextTable* firstTable(QTextDocument& document)
{
    // Only direct children of the root frame are searched.
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(frame))
            return table;
    }
    return nullptr;
}

QString cellText(const QTextTable& table, int row, int column)
{
    const QTextTableCell cell = table.cellAt(row, column);
    QTextCursor cursor = cell.firstCursorPosition();
    cursor.setPosition(cell.lastPosition(), QTextCursor::KeepAnchor);
    return cursor.selectedText();
}

void roundTrip(const QTextDocument& document, QTextDocument& result)
{
    readRtf(writeRtf(document), result);
}

}  // namespace rezori::test
