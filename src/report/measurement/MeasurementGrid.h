#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>
#include <QVector>

namespace rezori {

// A cell of a measurement grid. A cell spanning several rows or columns
// covers the cells below and to its right, which show nothing.
struct GridCell {
    QString text;
    int rowSpan = 1;
    int columnSpan = 1;
    bool bold = false;
    int pointSize = 0;  // 0: the grid's size
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

// The measurement grid ("测量表格"): a small spreadsheet of texts with merged
// title cells, column widths, row heights, fonts and alignment. Templates
// (".tab") and an examination's grid ("CeLiang.xml") are kept in one XML
// form of our own that a site can write in a text editor:
//
//   <measurementTable columns="4" font="SimSun" size="10">
//     <widths>140 80 140 80</widths>
//     <row height="30"><cell columns="4" bold="1" size="12" align="center">心脏测量</cell></row>
//     <row><cell>左室舒张末径(mm)</cell><cell/><cell>射血分数(%)</cell><cell/></row>
//   </measurementTable>
//
// Each <row> lists its cells left to right; a cell's "columns" and "rows"
// merge it with its neighbours, and the cells it covers are not written.
// "align" is left, center or right. Widths and heights are pixels at
// 96 dpi.
class MeasurementGrid {
public:
    static constexpr int kMaxRows = 500;
    static constexpr int kMaxColumns = 64;
    static constexpr int kDefaultColumnWidth = 80;
    static constexpr int kDefaultRowHeight = 24;

    MeasurementGrid() = default;
    MeasurementGrid(int rows, int columns);

    int rowCount() const { return static_cast<int>(cells_.size()); }
    int columnCount() const { return columns_; }
    bool isEmpty() const { return rowCount() == 0; }
    // Whether any cell holds a text.
    bool hasText() const;

    const GridCell& cell(int row, int column) const { return cells_[row][column]; }
    void setText(int row, int column, const QString& text) { cells_[row][column].text = text; }
    void setCell(int row, int column, const GridCell& cell);
    // The cell whose span covers (row, column), or (row, column) itself.
    QPoint anchorOf(int row, int column) const;
    bool isCovered(int row, int column) const { return anchorOf(row, column) != QPoint(column, row); }

    int columnWidth(int column) const { return widths_[column]; }
    void setColumnWidth(int column, int width);
    int rowHeight(int row) const { return heights_[row]; }
    void setRowHeight(int row, int height);
    const QString& fontFamily() const { return fontFamily_; }
    int pointSize() const { return pointSize_; }

    // Throws Error (MalformedFile) naming the file or text that is no grid.
    static MeasurementGrid fromXml(const QByteArray& xml, const QString& source = {});
    QByteArray toXml() const;
    static MeasurementGrid load(const QString& path);
    // Replaces the file atomically; throws Error (FileUnwritable).
    void save(const QString& path) const;

    // Comma-separated text, one line per row (CR LF), texts quoted when they
    // hold a comma, a quote or a line break; covered cells are empty.
    QString toCsv() const;
    // The grid drawn on white with its lines, as it prints.
    QImage render() const;

private:
    int columns_ = 0;
    QVector<QVector<GridCell>> cells_;
    QVector<int> widths_;
    QVector<int> heights_;
    QVector<QVector<QPoint>> anchors_;  // the cell whose span covers each cell
    QString fontFamily_ = QStringLiteral("SimSun");
    int pointSize_ = 10;
};

// The part of a rendered grid a template's crop rectangle keeps, limited to
// the picture; the whole picture when the rectangle holds none of it.
QImage cropGridPicture(const QImage& picture, const QRect& rectangle);

}  // namespace rezori
