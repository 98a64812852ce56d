#pragma once

#include "report/rtf/RtfParagraphWriter.h"
#include "report/rtf/RtfPicture.h"
#include "report/rtf/RtfPictureBudget.h"
#include "report/rtf/RtfTableBuilder.h"

#include <QImage>
#include <QSizeF>

class QTextDocument;

namespace rezori::rtf {

// Puts what the reader finds into a QTextDocument, in reading order:
// paragraphs outside tables straight into the document, table rows through
// the table builder, which makes each table when it ends.
class RtfDocumentBuilder {
public:
    RtfDocumentBuilder(QTextDocument& document, const std::vector<QColor>& colours);

    RowDefinition& row() { return table_.row(); }

    void insertText(const QString& text, const QTextCharFormat& format, bool inTable);
    // Decodes the picture within the document's budget; a picture that is
    // not decoded shows the one placeholder the document shares.
    void insertPicture(const Picture& picture, const QTextCharFormat& format, bool inTable);
    void endParagraph(const ParagraphEnd& paragraph);
    void endCell(const ParagraphEnd& paragraph);
    void endRow();
    void finish(const ParagraphEnd& paragraph);

private:
    void addToTable(RtfTableBuilder::Content content);
    void leaveTable();
    QString imageName(const QImage& image);

    QTextDocument& document_;
    RtfParagraphWriter text_;
    RtfTableBuilder table_;
    RtfPictureBudget budget_;
    int imageCount_ = 0;
    bool placeholderAdded_ = false;
};

}  // namespace rezori::rtf
