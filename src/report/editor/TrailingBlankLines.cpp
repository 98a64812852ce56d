/*
 * Removes blank lines from the end of a rich document. It walks back from the last block while the
 * block is blank and neither it nor the block before it is in a table, then deletes everything
 * after the last kept block in one edit.
 */
#include "report/editor/TrailingBlankLines.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace rezori {

namespace {

bool isBlankLine(const QTextBlock& block)
{
    const QString text = block.text();
    // Every character at or below a space counts as blank. This includes control characters and an
    // empty line.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c <= QLatin1Char(' '); });
}

bool isInTable(const QTextBlock& block)
{
    // A cursor placed at the block reports the table that contains it, if there is one.
    return QTextCursor(block).currentTable() != nullptr;
}

}  // namespace

bool removeTrailingBlankLines(QTextDocument& document)
{
    QTextBlock keptLast = document.lastBlock();
    // The line after a table cannot be removed: a document never ends in a table.
    while (keptLast != document.firstBlock() && isBlankLine(keptLast) && !isInTable(keptLast)
        && !isInTable(keptLast.previous()))
        keptLast = keptLast.previous();
    if (keptLast == document.lastBlock())
        return false;
    QTextCursor cursor(&document);
    // Deletion starts at the end of the kept block's text, just before its block separator, so the
    // separators of the removed lines go too. For example, blocks "A", "", " " leave just "A".
    cursor.setPosition(keptLast.position() + keptLast.length() - 1);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    return true;
}

}  // namespace rezori
