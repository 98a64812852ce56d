/*
 * Routes content from an RTF reading pass into a QTextDocument. Content outside tables goes
 * straight to a paragraph writer. Text, pictures and paragraph ends marked as in a table are
 * collected by a table builder. That table is built into the document when content outside it
 * arrives, when the builder reports itself full, or at finish. The writer is then replaced by one
 * that continues after the table.
 */
#include "report/rtf/RtfDocumentBuilder.h"

#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

#include <utility>

namespace rezori::rtf {

RtfDocumentBuilder::RtfDocumentBuilder(QTextDocument& document, const std::vector<QColor>& colours)
    : document_(document), text_(document, QTextCursor(&document), false), table_(colours)
{
}

void RtfDocumentBuilder::insertText(const QString& text, const QTextCharFormat& format, bool inTable)
{
    if (inTable) {
        addToTable(RtfTableBuilder::TextRun {text, format});
        return;
    }
    leaveTable();
    text_.insertText(text, format);
}

void RtfDocumentBuilder::insertPicture(const Picture& picture, const QTextCharFormat& format, bool inTable)
{
    const QImage image = pictureImage(picture, budget_);
    const QSizeF size = pictureDisplaySize(picture, image);
    QTextImageFormat imageFormat;
    imageFormat.merge(format);
    imageFormat.setName(imageName(image));
    imageFormat.setWidth(size.width());
    imageFormat.setHeight(size.height());
    if (inTable) {
        addToTable(imageFormat);
        return;
    }
    leaveTable();
    text_.insertImage(imageFormat);
}

void RtfDocumentBuilder::endParagraph(const ParagraphEnd& paragraph)
{
    if (paragraph.inTable) {
        addToTable(paragraph);
        return;
    }
    leaveTable();
    text_.endParagraph(paragraph);
}

void RtfDocumentBuilder::endCell(const ParagraphEnd& paragraph)
{
    // When the table builder reports itself full, the collected table is built into the document
    // before this cell end is passed on.
    if (table_.isFull())
        leaveTable();
    table_.endCell(paragraph);
}

void RtfDocumentBuilder::endRow()
{
    if (table_.isFull())
        leaveTable();
    table_.endRow();
}

void RtfDocumentBuilder::finish(const ParagraphEnd& paragraph)
{
    // An open table is built, and its trailing block takes any later text. In that case the final
    // paragraph end is not passed to the writer.
    if (table_.isOpen())
        leaveTable();
    else
        text_.finish(paragraph);
}

void RtfDocumentBuilder::addToTable(RtfTableBuilder::Content content)
{
    if (table_.isFull())
        leaveTable();
    table_.add(std::move(content));
}

// Adds a decoded image as a resource of its own; every other picture names
// the shared placeholder, added with the first of them.
QString RtfDocumentBuilder::imageName(const QImage& image)
{
    if (image.isNull()) {
        const QString name = QStringLiteral("rtfimage:placeholder");
        // std::exchange returns the old flag and sets it to true, so the placeholder resource is
        // added only for the first null image.
        if (!std::exchange(placeholderAdded_, true))
            document_.addResource(QTextDocument::ImageResource, QUrl(name), placeholderImage());
        return name;
    }
    // Pre-increment numbers images from 1, giving rtfimage:1, rtfimage:2 and so on, so each image
    // has a distinct resource URL.
    const QString name = QStringLiteral("rtfimage:%1").arg(++imageCount_);
    document_.addResource(QTextDocument::ImageResource, QUrl(name), image);
    return name;
}

// The text after a table goes on in the block Qt keeps after it.
void RtfDocumentBuilder::leaveTable()
{
    // Does nothing when no table is open, so it can be called before every piece of content
    // outside a table.
    if (table_.isOpen())
        text_ = RtfParagraphWriter(document_, table_.build(document_, text_.cursor()), false);
}

}  // namespace rezori::rtf
