/*
 * Raises or lowers selected text as a baseline offset given in twips. verticalOffsetFormat turns
 * twips into a percentage of each run's own point size. applyVerticalOffset splits the selection
 * into runs along fragment borders, computes each run's format, then merges all of them in one
 * edit block.
 */
#include "report/editor/VerticalOffset.h"

#include <QList>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace rezori {

namespace {

// One point is 20 twips.
constexpr qreal kTwipsPerPoint = 20.0;

}  // namespace

QTextCharFormat verticalOffsetFormat(const QTextCharFormat& format, int twips, qreal defaultPointSize)
{
    // A format without its own size uses the document's default size.
    const qreal pointSize = format.fontPointSize() > 0 ? format.fontPointSize() : defaultPointSize;
    QTextCharFormat offset;
    // AlignNormal clears any superscript or subscript alignment, so only the baseline offset moves
    // the text.
    offset.setVerticalAlignment(QTextCharFormat::AlignNormal);
    // The offset is a percentage of the font size. For example, 60 twips is 3 points, which is 25
    // at 12 points and 50 at 6 points. A size of zero gives no offset.
    offset.setBaselineOffset(pointSize > 0 ? twips / kTwipsPerPoint * 100 / pointSize : 0);
    return offset;
}

void applyVerticalOffset(QTextCursor& selection, int twips)
{
    QTextDocument* document = selection.document();
    const qreal defaultPointSize = document->defaultFont().pointSizeF();
    const int start = selection.selectionStart();
    const int end = selection.selectionEnd();
    // The runs are collected first: changing a format splits and joins the
    // fragments being walked.
    struct Run {
        int from;
        int to;
        QTextCharFormat format;
    };
    QList<Run> runs;
    for (QTextBlock block = document->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Fragments are clipped to the selection, so runs at the two ends cover only the
            // selected part.
            const int from = std::max(start, fragment.position());
            const int to = std::min(end, fragment.position() + fragment.length());
            if (from < to)
                runs.append({from, to, verticalOffsetFormat(fragment.charFormat(), twips, defaultPointSize)});
        }
    }
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    for (const Run& run : runs) {
        cursor.setPosition(run.from);
        cursor.setPosition(run.to, QTextCursor::KeepAnchor);
        // Merging changes only the alignment and the baseline offset, and keeps the run's font and
        // colour.
        cursor.mergeCharFormat(run.format);
    }
    cursor.endEditBlock();
}

}  // namespace rezori
