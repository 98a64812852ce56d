#pragma once

#include <QString>

class QTextCursor;
class QTextDocument;

namespace rezori {

// Replaces the cursor's selection with the text, or inserts it at the
// cursor; line breaks (CR LF, LF, CR) start new paragraphs.
void insertEditorText(QTextCursor& cursor, const QString& text);

// Adds the text as a new last line; an empty last line takes it.
void appendEditorLine(QTextDocument& document, const QString& text);

// "停用词条选择功能": clears the choice marks of the report templates. The
// whole text turns black on white, without bold, italic, underline or
// strike-out, and loses the properties of our own that mark a choice; fonts
// and sizes stay. One undo step.
void clearChoiceMarks(QTextDocument& document);

}  // namespace rezori
