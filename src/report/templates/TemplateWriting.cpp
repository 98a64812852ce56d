/*
 * Writes a template's plain texts into the report's findings and conclusion documents, either
 * replacing their text or appending after it. In conclusion-only mode the findings document is not
 * touched, and an append always starts on a new line.
 */
#include "report/templates/TemplateWriting.h"

#include <QTextCursor>
#include <QTextDocument>

namespace rezori {

namespace {

enum class Placement { Replace, Append, AppendOnNewLine };

void place(QTextDocument& document, QString text, Placement placement)
{
    // insertText turns "\n" into block breaks, but a "\r" would remain in the text as a character.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Replace, or Append into an empty document, selects everything and overwrites it.
    // AppendOnNewLine always inserts a block first, so an empty conclusion begins with an empty
    // line.
    if (placement == Placement::Replace || (placement == Placement::Append && document.isEmpty())) {
        QTextCursor cursor(&document);
        cursor.select(QTextCursor::Document);
        cursor.insertText(text);
        return;
    }
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    // The new block and its text form one undo step.
    cursor.beginEditBlock();
    cursor.insertBlock();
    cursor.insertText(text);
    cursor.endEditBlock();
}

}  // namespace

void writeTemplate(TemplateTarget& target, const QString& findings, const QString& conclusion, TemplateModes modes)
{
    if (modes.conclusionOnly) {
        place(target.conclusionDocument(), conclusion, modes.append ? Placement::AppendOnNewLine : Placement::Replace);
        return;
    }
    const Placement placement = modes.append ? Placement::Append : Placement::Replace;
    place(target.findingsDocument(), findings, placement);
    place(target.conclusionDocument(), conclusion, placement);
}

}  // namespace rezori
