/*
 * Inserts and appends plain text in rich editors after first turning every line-break form into
 * line feeds, so each line becomes its own paragraph. It also clears choice marks. Each edit is
 * wrapped in one edit block so it undoes as a single step.
 */
#include "report/editor/EditorText.h"

#include "report/editor/PlainTextColumns.h"

#include <QList>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace rezori {

void insertEditorText(QTextCursor& cursor, const QString& text)
{
    // insertText starts a new block for each line feed. That is why the text is normalised first:
    // a lone CR would otherwise stay inside a paragraph.
    cursor.insertText(plainTextForEditor(text));
}

void appendEditorLine(QTextDocument& document, const QString& text)
{
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    // An empty last block is reused instead of leaving a blank line above the new text.
    if (!document.lastBlock().text().isEmpty())
        cursor.insertBlock();
    insertEditorText(cursor, text);
    cursor.endEditBlock();
}

void clearChoiceMarks(QTextDocument& document)
{
    // Each run keeps its font; a mark's own properties go with its look.
    struct Run {
        int from;
        int to;
        QTextCharFormat format;
    };
    QList<Run> runs;
    // Every fragment of the whole document is read first and changed afterwards. Formatting while
    // walking would split and join the fragments being iterated.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat format = fragment.charFormat();
            const QList<int> properties = format.properties().keys();
            // Every property at or above UserProperty is one of this program's own, and all of
            // them are dropped. Qt's standard properties, such as the font, are kept.
            for (int property : properties) {
                if (property >= QTextFormat::UserProperty)
                    format.clearProperty(property);
            }
            format.setBackground(Qt::white);
            format.setForeground(Qt::black);
            format.setFontWeight(QFont::Normal);
            format.setFontItalic(false);
            format.setFontUnderline(false);
            format.setFontStrikeOut(false);
            // Positions stay valid when the loop below applies them, because changing formats
            // never changes the text length.
            runs.append({fragment.position(), fragment.position() + fragment.length(), format});
        }
    }
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (const Run& run : runs) {
        cursor.setPosition(run.from);
        cursor.setPosition(run.to, QTextCursor::KeepAnchor);
        // setCharFormat replaces the whole format. Each run therefore carries its own rebuilt
        // format, so its font and size survive.
        cursor.setCharFormat(run.format);
    }
    cursor.endEditBlock();
}

}  // namespace rezori
