#pragma once

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextListFormat>

#include <optional>
#include <vector>

class QTextDocument;
class QTextImageFormat;
class QTextList;

namespace rezori::rtf {

// The list a paragraph is an item of: consecutive items with the same
// identity and level form one QTextList.
struct ListItem {
    QTextListFormat::Style style = QTextListFormat::ListDisc;
    int level = 0;
    int identity = 0;  // the \ls number, 0 for \pn numbering

    bool operator==(const ListItem&) const = default;
};

// What the end of a paragraph (\par, \cell) says about it.
struct ParagraphEnd {
    QTextBlockFormat block;
    QTextCharFormat mark;  // the format of the paragraph mark: the height of an empty line
    std::optional<ListItem> list;
    bool inTable = false;
};

// Writes paragraphs at a cursor: the document outside tables, or one cell.
//
// The end of a paragraph does not start a block at once: the next content
// does. So the \par that ends the last paragraph of a document adds no empty
// line, and a document read and written again keeps its paragraphs.
class RtfParagraphWriter {
public:
    // inEmptyCell: the cursor is in the only block of an empty table cell,
    // whose separator is the cell's marker: its character format is the
    // cell's and is left alone.
    RtfParagraphWriter(QTextDocument& document, const QTextCursor& cursor, bool inEmptyCell);

    const QTextCursor& cursor() const { return cursor_; }

    void insertText(const QString& text, const QTextCharFormat& format);
    void insertImage(const QTextImageFormat& format);
    // \par: the paragraph takes its properties; what comes next starts a new one.
    void endParagraph(const ParagraphEnd& paragraph);
    // \cell: the last paragraph of a cell takes its properties.
    void endLastParagraph(const ParagraphEnd& paragraph);
    // The end of the input: text after the last paragraph mark still makes a
    // paragraph.
    void finish(const ParagraphEnd& paragraph);
    // What comes next starts a new block (text added to a cell that has some).
    void startNewParagraph() { paragraphEnded_ = true; }

private:
    void moveToContent();
    void formatParagraph(const ParagraphEnd& paragraph);
    void addToList(const ListItem& item);

    QTextDocument* document_;
    QTextCursor cursor_;
    bool inEmptyCell_;
    bool paragraphEnded_ = false;
    bool paragraphOpen_ = false;  // content came since the last end of a paragraph
    // The lists still open, by level: an item joins the list of its level
    // when the identity matches; a paragraph outside lists closes them all.
    struct OpenList {
        ListItem item;
        QTextList* list = nullptr;
        int items = 0;
    };
    std::vector<OpenList> openLists_;
};

}  // namespace rezori::rtf
