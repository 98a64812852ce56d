#pragma once

#include "report/rtf/RtfParagraphWriter.h"
#include "report/rtf/RtfState.h"

#include <QColor>
#include <QTextCursor>
#include <QTextImageFormat>

#include <variant>
#include <vector>

class QTextDocument;
class QTextTable;

namespace rezori::rtf {

// Builds the QTextTable of consecutive RTF table rows. The rows, their
// definitions and what their cells hold are kept until the table ends; then
// the table is made at once with the union of the rows' cell edges as its
// column grid, so cells that Word laid out with different widths keep them,
// horizontally and vertically merged cells are merged while still empty, and
// the cells' content is written into them.
//
// A table has at most 63 columns (as in Word) and about 1000 cells; later
// rows of a longer table, which only hostile input has, make a new table.
class RtfTableBuilder {
public:
    struct TextRun {
        QString text;
        QTextCharFormat format;
    };
    using Content = std::variant<TextRun, QTextImageFormat, ParagraphEnd>;

    explicit RtfTableBuilder(const std::vector<QColor>& colours);

    bool isOpen() const { return !rows_.empty(); }
    // The last row has ended and the table has no room for another.
    bool isFull() const;
    // The row definition that \trowd ... \cellx fill.
    RowDefinition& row() { return row_; }

    // Adds to the current cell, starting a row and a cell as needed.
    void add(Content content);
    void endCell(const ParagraphEnd& paragraph);
    void endRow();
    // Makes the table after the block of where and ends it; returns a cursor
    // in the block after the table.
    QTextCursor build(QTextDocument& document, const QTextCursor& where);

private:
    struct Cell {
        std::vector<Content> content;
        bool ended = false;  // by \cell: its last paragraph end is the cell's
    };
    struct Row {
        RowDefinition definition;
        std::vector<Cell> cells;
        bool ended = false;
    };
    // Where the cells of a row go: the first grid column and the span of the
    // cell each RTF cell writes into.
    struct Placement {
        int column;
        int span;
        bool owner;  // false for a cell merged into the one before (\clmrg)
    };

    Row& currentRow();
    std::vector<int> gridOf() const;
    std::vector<Placement> placementsOf(const Row& row, std::vector<int>& grid) const;
    void merge(QTextTable& table, int row, const std::vector<Placement>& placements) const;
    void fill(QTextDocument& document, QTextTable& table, int row, const std::vector<Placement>& placements) const;
    void format(QTextTable& table, int row, const std::vector<Placement>& placements) const;
    QColor colour(int index) const;

    const std::vector<QColor>& colours_;
    RowDefinition row_;
    std::vector<Row> rows_;
    int cells_ = 0;
};

}  // namespace rezori::rtf
