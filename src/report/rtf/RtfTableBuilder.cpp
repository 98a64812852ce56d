#include "report/rtf/RtfTableBuilder.h"

#include "report/rtf/RtfCellBorders.h"
#include "report/rtf/RtfUnits.h"

#include <QTextDocument>
#include <QTextTable>

#include <algorithm>

namespace rezori::rtf {

namespace {

// Each merge rebuilds Qt's cell grid, so a table costs up to the square of
// its cells; reports hold a few dozen.
constexpr int kMaxCells = 1000;
// Edges of different rows at most this far apart (three pixels) are one
// column edge: Word gives a merged cell a right edge a few twips off the
// edges of the columns it spans. Two edges of one row never become one.
constexpr int kEdgeTolerance = 45;
constexpr int kDefaultCellWidth = 1440;

bool isSet(const BorderDefinition& border)
{
    return border.style != QTextFrameFormat::BorderStyle_None;
}

// The right edges of the row's cells: increasing, within the largest length.
std::vector<int> rowEdges(const RowDefinition& row)
{
    std::vector<int> edges;
    int previous = clampTwips(row.leftEdge);
    for (const CellDefinition& cell : row.cells) {
        if (edges.size() == kMaxTableColumns)
            break;
        previous = std::max(clampTwips(cell.rightEdge), previous + kMinCellTwips);
        edges.push_back(previous);
    }
    return edges;
}

int gridColumnOf(const std::vector<int>& grid, int edge)
{
    const auto at = std::lower_bound(grid.begin(), grid.end(), edge);
    if (at == grid.end())
        return static_cast<int>(grid.size()) - 1;
    if (at != grid.begin() && edge - *(at - 1) < *at - edge)
        return static_cast<int>(at - grid.begin()) - 1;
    return static_cast<int>(at - grid.begin());
}

bool hasText(const std::vector<RtfTableBuilder::Content>& content)
{
    return std::any_of(content.begin(), content.end(),
        [](const RtfTableBuilder::Content& c) { return !std::holds_alternative<ParagraphEnd>(c); });
}

}  // namespace

RtfTableBuilder::RtfTableBuilder(const std::vector<QColor>& colours) : colours_(colours)
{
}

bool RtfTableBuilder::isFull() const
{
    return !rows_.empty() && rows_.back().ended && cells_ >= kMaxCells;
}

void RtfTableBuilder::add(Content content)
{
    Row& row = currentRow();
    if (row.cells.empty() || row.cells.back().ended)
        row.cells.emplace_back();
    row.cells.back().content.push_back(std::move(content));
}

void RtfTableBuilder::endCell(const ParagraphEnd& paragraph)
{
    add(paragraph);
    currentRow().cells.back().ended = true;
}

void RtfTableBuilder::endRow()
{
    Row& row = currentRow();
    // Word repeats the row's definition before \row; a row that started
    // without one takes that.
    if (row.definition.cells.empty())
        row.definition = row_;
    row.ended = true;
    cells_ += static_cast<int>(std::max(row.cells.size(), row.definition.cells.size()));
}

RtfTableBuilder::Row& RtfTableBuilder::currentRow()
{
    if (rows_.empty() || rows_.back().ended)
        rows_.push_back(Row {row_, {}, false});
    return rows_.back();
}

QTextCursor RtfTableBuilder::build(QTextDocument& document, const QTextCursor& where)
{
    std::vector<int> grid = gridOf();
    std::vector<std::vector<Placement>> placements;
    for (const Row& row : rows_)
        placements.push_back(placementsOf(row, grid));

    const RowDefinition& first = rows_.front().definition;
    QTextTableFormat tableFormat;
    tableFormat.setBorder(0);
    tableFormat.setBorderCollapse(true);
    tableFormat.setCellSpacing(0);
    tableFormat.setCellPadding(std::max<qreal>(0, twipsToPixels(first.gap)));
    tableFormat.setAlignment(first.alignment);
    QVector<QTextLength> widths;
    int previous = clampTwips(first.leftEdge);
    for (const int edge : grid) {
        widths.append(QTextLength(QTextLength::FixedLength, twipsToPixels(edge - previous)));
        previous = edge;
    }
    tableFormat.setColumnWidthConstraints(widths);

    QTextCursor cursor(where);
    QTextTable* table = cursor.insertTable(static_cast<int>(rows_.size()), static_cast<int>(grid.size()), tableFormat);
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r)
        merge(*table, r, placements[r]);
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
        fill(document, *table, r, placements[r]);
        format(*table, r, placements[r]);
    }

    rows_.clear();
    cells_ = 0;
    QTextCursor after = table->lastCursorPosition();
    after.movePosition(QTextCursor::NextBlock);
    return after;
}

// The union of the rows' cell edges, an edge near one of an earlier row
// taken as that one. A row's edges increase and each takes a column edge
// after the one its previous edge took.
std::vector<int> RtfTableBuilder::gridOf() const
{
    std::vector<int> grid;
    for (const Row& row : rows_) {
        const std::vector<int> edges = rowEdges(row.definition);
        auto taken = grid.begin();  // past the column edge the row's previous edge took
        for (size_t k = 0; k < edges.size(); ++k) {
            const int edge = edges[k];
            const int nextEdge = k + 1 < edges.size() ? edges[k + 1] : kMaxTwips + kEdgeTolerance + 1;
            const auto above = std::lower_bound(taken, grid.end(), edge);
            const bool nearAbove = above != grid.end() && *above - edge <= kEdgeTolerance && *above < nextEdge;
            const bool nearBelow = above != taken && edge - *(above - 1) <= kEdgeTolerance;
            if (nearBelow && (!nearAbove || edge - *(above - 1) <= *above - edge)) {
                taken = above;
            } else if (nearAbove) {
                taken = above + 1;
            } else {
                if (grid.size() == kMaxTableColumns)
                    return grid;
                taken = grid.insert(above, edge) + 1;
            }
        }
    }
    if (grid.empty())
        grid.push_back(clampTwips(rows_.front().definition.leftEdge) + kDefaultCellWidth);
    return grid;
}

// A cell merged with the previous one (\clmrg) widens it and its text goes
// there. More cells than the row defines take the next columns, which are
// added while the grid has room, else share the last one.
std::vector<RtfTableBuilder::Placement> RtfTableBuilder::placementsOf(const Row& row, std::vector<int>& grid) const
{
    const std::vector<int> edges = rowEdges(row.definition);
    const size_t cells = std::max(row.cells.size(), edges.size());
    std::vector<Placement> placements;
    int next = 0;
    for (size_t k = 0; k < cells; ++k) {
        if (next >= static_cast<int>(grid.size()) && grid.size() < kMaxTableColumns)
            grid.push_back(grid.back() + kDefaultCellWidth);
        const int columns = static_cast<int>(grid.size());
        if (next >= columns) {
            placements.push_back(placements.empty() ? Placement {columns - 1, 1, true} : placements.back());
            placements.back().owner = false;
            continue;
        }
        const int last = k < edges.size() ? std::min(std::max(next, gridColumnOf(grid, edges[k])), columns - 1) : next;
        if (k > 0 && k < edges.size() && row.definition.cells[k].mergeWithPrevious) {
            Placement merged = placements.back();
            merged.owner = false;
            placements.push_back(merged);
            for (Placement& placement : placements) {
                if (placement.column == merged.column)
                    placement.span = last - merged.column + 1;
            }
        } else {
            placements.push_back({next, last - next + 1, true});
        }
        next = last + 1;
    }
    return placements;
}

void RtfTableBuilder::merge(QTextTable& table, int row, const std::vector<Placement>& placements) const
{
    const RowDefinition& definition = rows_[row].definition;
    for (size_t k = 0; k < placements.size(); ++k) {
        const Placement& placement = placements[k];
        if (!placement.owner)
            continue;
        if (placement.span > 1)
            table.mergeCells(row, placement.column, 1, placement.span);
        if (row > 0 && k < definition.cells.size() && definition.cells[k].verticalMergeWithAbove) {
            const QTextTableCell above = table.cellAt(row - 1, placement.column);
            if (above.column() == placement.column && above.columnSpan() == placement.span)
                table.mergeCells(above.row(), placement.column, row - above.row() + 1, placement.span);
        }
    }
}

// Writes each RTF cell's content into its table cell. A cell merged into
// another adds its text after that cell's, and adds nothing when it holds no
// text (Word writes the merged cells empty).
void RtfTableBuilder::fill(
    QTextDocument& document, QTextTable& table, int row, const std::vector<Placement>& placements) const
{
    const std::vector<Cell>& cells = rows_[row].cells;
    for (size_t k = 0; k < cells.size() && k < placements.size(); ++k) {
        const QTextTableCell target = table.cellAt(row, placements[k].column);
        const bool empty = target.firstPosition() == target.lastPosition();
        if (!empty && !hasText(cells[k].content))
            continue;
        RtfParagraphWriter writer(document, target.lastCursorPosition(), empty);
        if (!empty)
            writer.startNewParagraph();
        const std::vector<Content>& content = cells[k].content;
        for (size_t i = 0; i < content.size(); ++i) {
            if (const auto* run = std::get_if<TextRun>(&content[i]))
                writer.insertText(run->text, run->format);
            else if (const auto* image = std::get_if<QTextImageFormat>(&content[i]))
                writer.insertImage(*image);
            else if (cells[k].ended && i + 1 == content.size())
                writer.endLastParagraph(std::get<ParagraphEnd>(content[i]));
            else
                writer.endParagraph(std::get<ParagraphEnd>(content[i]));
        }
    }
}

void RtfTableBuilder::format(QTextTable& table, int row, const std::vector<Placement>& placements) const
{
    const RowDefinition& definition = rows_[row].definition;
    const size_t cells = std::min(definition.cells.size(), placements.size());
    const bool lastRow = row + 1 == static_cast<int>(rows_.size());
    for (size_t k = 0; k < cells; ++k) {
        const CellDefinition& cellDefinition = definition.cells[k];
        if (!placements[k].owner || cellDefinition.verticalMergeWithAbove)
            continue;
        // The row's borders (\trbrdr*) where the cell has none of its own:
        // the outer ones at the table's edges, the inside ones between cells.
        const BorderDefinition* rowBorders[] = {
            row == 0 ? &definition.top : &definition.insideHorizontal,
            k == 0 ? &definition.left : &definition.insideVertical,
            lastRow ? &definition.bottom : &definition.insideHorizontal,
            k + 1 == cells ? &definition.right : &definition.insideVertical,
        };
        QTextTableCell cell = table.cellAt(row, placements[k].column);
        QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
        const BorderDefinition* sides[]
            = {&cellDefinition.top, &cellDefinition.left, &cellDefinition.bottom, &cellDefinition.right};
        for (size_t side = 0; side < kCellBorderProperties.size(); ++side) {
            const BorderDefinition& border = isSet(*sides[side]) ? *sides[side] : *rowBorders[side];
            if (!isSet(border))
                continue;
            const CellBorderProperties& properties = kCellBorderProperties[side];
            cellFormat.setProperty(properties.width, twipsToPixels(border.widthTwips > 0 ? border.widthTwips : 15));
            cellFormat.setProperty(properties.style, border.style);
            const QColor borderColour = colour(border.colour);
            cellFormat.setProperty(properties.brush, QBrush(borderColour.isValid() ? borderColour : QColor(Qt::black)));
        }
        if (const QColor background = colour(cellDefinition.background); background.isValid())
            cellFormat.setBackground(background);
        cell.setFormat(cellFormat);
    }
}

QColor RtfTableBuilder::colour(int index) const
{
    return index >= 0 && index < static_cast<int>(colours_.size()) ? colours_[index] : QColor();
}

}  // namespace rezori::rtf
