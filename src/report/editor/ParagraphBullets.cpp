/*
 * Turns disc bullets on for the paragraphs a cursor's selection touches, or takes those paragraphs
 * out of whatever list holds them. Both branches run inside one edit block.
 */
#include "report/editor/ParagraphBullets.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

namespace rezori {

void setParagraphBullets(QTextCursor& cursor, bool on)
{
    cursor.beginEditBlock();
    if (on) {
        QTextListFormat bullets;
        bullets.setStyle(QTextListFormat::ListDisc);
        bullets.setIndent(1);
        // createList puts every block the selection touches into a single new list.
        cursor.createList(bullets);
    } else {
        const QTextDocument* document = cursor.document();
        // The walk runs from the block holding the selection start to the block holding its end.
        // Without a selection, both are the cursor's own paragraph.
        const QTextBlock last = document->findBlock(cursor.selectionEnd());
        for (QTextBlock block = document->findBlock(cursor.selectionStart()); block.isValid(); block = block.next()) {
            if (QTextList* list = block.textList()) {
                // Removing a block from its list does not reset the indent the list gave it, so
                // the indent is set back to 0 separately.
                list->remove(block);
                QTextCursor paragraph(block);
                QTextBlockFormat format = block.blockFormat();
                format.setIndent(0);
                paragraph.setBlockFormat(format);
            }
            if (block == last)
                break;
        }
    }
    cursor.endEditBlock();
}

}  // namespace rezori
