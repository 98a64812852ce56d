#include "report/rtf/RtfParagraphWriter.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextList>

#include <algorithm>

namespace rezori::rtf {

namespace {

constexpr int kMaxListLevel = 8;
// Adding an item costs Qt the length of the list; a longer list, which only
// hostile input has, goes on as a new one.
constexpr int kMaxListItems = 500;

// Characters that would split the block or stand for an object the document
// does not have: control characters other than the tab, the paragraph
// separator and the object replacement character.
bool isUnwanted(QChar c)
{
    const char16_t u = c.unicode();
    return (u < 0x20 && u != u'\t') || u == 0x2029 || u == 0xFFFC;
}

}  // namespace

RtfParagraphWriter::RtfParagraphWriter(QTextDocument& document, const QTextCursor& cursor, bool inEmptyCell)
    : document_(&document), cursor_(cursor), inEmptyCell_(inEmptyCell)
{
}

void RtfParagraphWriter::insertText(const QString& text, const QTextCharFormat& format)
{
    moveToContent();
    paragraphOpen_ = true;
    if (std::none_of(text.begin(), text.end(), isUnwanted)) {
        cursor_.insertText(text, format);
        return;
    }
    QString clean = text;
    clean.removeIf(isUnwanted);
    cursor_.insertText(clean, format);
}

void RtfParagraphWriter::insertImage(const QTextImageFormat& format)
{
    moveToContent();
    paragraphOpen_ = true;
    cursor_.insertImage(format);
}

void RtfParagraphWriter::endParagraph(const ParagraphEnd& paragraph)
{
    moveToContent();
    formatParagraph(paragraph);
    paragraphEnded_ = true;
}

void RtfParagraphWriter::endLastParagraph(const ParagraphEnd& paragraph)
{
    moveToContent();
    formatParagraph(paragraph);
}

void RtfParagraphWriter::finish(const ParagraphEnd& paragraph)
{
    if (paragraphOpen_)
        formatParagraph(paragraph);
}

void RtfParagraphWriter::moveToContent()
{
    if (!paragraphEnded_)
        return;
    cursor_.insertBlock(QTextBlockFormat(), QTextCharFormat());
    paragraphEnded_ = false;
    inEmptyCell_ = false;
}

void RtfParagraphWriter::formatParagraph(const ParagraphEnd& paragraph)
{
    paragraphOpen_ = false;
    QTextBlockFormat block = paragraph.block;
    if (paragraph.list) {
        // The list indents its items by its own indent steps, and draws the
        // bullet in front of the first line: the hanging indent that RTF
        // leaves for it is not needed.
        const int steps = std::clamp(paragraph.list->level, 0, kMaxListLevel) + 1;
        block.setLeftMargin(std::max<qreal>(0, block.leftMargin() - steps * document_->indentWidth()));
        block.clearProperty(QTextFormat::TextIndent);
    }
    if (cursor_.blockFormat() != block)
        cursor_.setBlockFormat(block);
    // Only an empty line takes its height from the paragraph mark.
    if (!inEmptyCell_ && cursor_.block().length() == 1)
        cursor_.setBlockCharFormat(paragraph.mark);
    if (paragraph.list)
        addToList(*paragraph.list);
    else
        openLists_.clear();
}

void RtfParagraphWriter::addToList(const ListItem& item)
{
    const size_t level = static_cast<size_t>(std::clamp(item.level, 0, kMaxListLevel));
    openLists_.resize(std::min(openLists_.size(), level + 1));
    if (openLists_.size() == level + 1) {
        OpenList& open = openLists_[level];
        if (open.list && open.item == item && open.items < kMaxListItems) {
            open.list->add(cursor_.block());
            ++open.items;
            return;
        }
    }
    QTextListFormat format;
    format.setStyle(item.style);
    format.setIndent(static_cast<int>(level) + 1);
    openLists_.resize(level + 1);
    openLists_[level] = {item, cursor_.createList(format), 1};
}

}  // namespace rezori::rtf
