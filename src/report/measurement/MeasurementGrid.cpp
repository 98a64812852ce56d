/*
 * Holds a measurement table as a grid of cells, where a cell can span rows and columns. It keeps
 * column widths, row heights, a grid font and, for every position, the anchor cell that covers it.
 * setCell keeps the anchors in step with the spans. fromXml and toXml round-trip the grid and
 * reject malformed or oversized input with MalformedFile errors. toCsv flattens the grid with one
 * field per position, and render draws it as an image for the report.
 */
#include "report/measurement/MeasurementGrid.h"

#include "core/Error.h"

#include <QFile>
#include <QFont>
#include <QPainter>
#include <QSaveFile>
#include <pugixml.hpp>

#include <algorithm>

namespace rezori {

namespace {

// Files larger than 4 MiB are refused before parsing.
constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;

struct AlignmentName {
    const char* name;
    Qt::Alignment alignment;
};

// The first entry, left, is the fallback in both directions. Every entry centres text vertically.
constexpr AlignmentName kAlignments[] = {
    {"left", Qt::AlignLeft | Qt::AlignVCenter},
    {"center", Qt::AlignHCenter | Qt::AlignVCenter},
    {"right", Qt::AlignRight | Qt::AlignVCenter},
};

Qt::Alignment alignmentNamed(const char* name)
{
    for (const AlignmentName& entry : kAlignments)
        if (qstrcmp(entry.name, name) == 0)
            return entry.alignment;
    // An unknown alignment name reads as left.
    return kAlignments[0].alignment;
}

const char* alignmentName(Qt::Alignment alignment)
{
    for (const AlignmentName& entry : kAlignments)
        if ((alignment & Qt::AlignHorizontal_Mask) == (entry.alignment & Qt::AlignHorizontal_Mask))
            return entry.name;
    return kAlignments[0].name;
}

[[noreturn]] void malformed(const QString& source, const QString& why)
{
    throw Error(ErrorCode::MalformedFile, QStringLiteral("测量表格文件无法读取: %1（%2）").arg(source, why));
}

QString csvField(const QString& text)
{
    // A field is quoted only when it holds a comma, a quote or a line break. Quotes inside it are
    // doubled, so a"b,c becomes "a""b,c".
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

int pixelsOfPoints(int points)
{
    // This assumes 96 pixels per inch, with integer division. For example, 10 points is 13 pixels,
    // and the result is never below 1.
    return std::max(1, points * 96 / 72);
}

}  // namespace

// Row and column counts are clamped to 0 through their maximums. Every cell starts unspanned, with
// default width and height.
MeasurementGrid::MeasurementGrid(int rows, int columns)
    : columns_(std::clamp(columns, 0, kMaxColumns)),
      cells_(std::clamp(rows, 0, kMaxRows), QVector<GridCell>(columns_)),
      widths_(columns_, kDefaultColumnWidth),
      heights_(cells_.size(), kDefaultRowHeight),
      anchors_(cells_.size(), QVector<QPoint>(columns_))
{
    // At first every position is its own anchor.
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columns_; ++c)
            anchors_[r][c] = QPoint(c, r);
}

bool MeasurementGrid::hasText() const
{
    for (const QVector<GridCell>& row : cells_)
        for (const GridCell& cell : row)
            if (!cell.text.trimmed().isEmpty())
                return true;
    return false;
}

void MeasurementGrid::setCell(int row, int column, const GridCell& cell)
{
    // row and column are not checked and must lie inside the grid.
    GridCell& target = cells_[row][column];
    const QPoint anchor(column, row);
    // The positions this cell's old span claimed are released first. Without that, a span that
    // shrinks would leave positions pointing at it.
    for (int r = row; r < row + target.rowSpan; ++r)
        for (int c = column; c < column + target.columnSpan; ++c)
            if (anchors_[r][c] == anchor)
                anchors_[r][c] = QPoint(c, r);
    target = cell;
    // A span stops at the grid's edge.
    target.rowSpan = std::clamp(cell.rowSpan, 1, rowCount() - row);
    // For example, in a 3x3 grid a cell at column 1 with columnSpan 5 keeps a span of 2.
    target.columnSpan = std::clamp(cell.columnSpan, 1, columns_ - column);
    // The new span claims its positions even where another cell's span covered them.
    for (int r = row; r < row + target.rowSpan; ++r)
        for (int c = column; c < column + target.columnSpan; ++c)
            anchors_[r][c] = anchor;
}

QPoint MeasurementGrid::anchorOf(int row, int column) const
{
    return anchors_[row][column];
}

void MeasurementGrid::setColumnWidth(int column, int width)
{
    widths_[column] = std::clamp(width, 4, 2000);
}

void MeasurementGrid::setRowHeight(int row, int height)
{
    heights_[row] = std::clamp(height, 4, 500);
}

MeasurementGrid MeasurementGrid::fromXml(const QByteArray& xml, const QString& source)
{
    pugi::xml_document document;
    if (!document.load_buffer(xml.constData(), static_cast<size_t>(xml.size())))
        malformed(source, QStringLiteral("不是XML"));
    const pugi::xml_node table = document.child("measurementTable");
    if (!table)
        malformed(source, QStringLiteral("缺少 measurementTable"));
    // A missing attribute reads as 0, which fails the check.
    const int columns = table.attribute("columns").as_int();
    if (columns < 1 || columns > kMaxColumns)
        malformed(source, QStringLiteral("列数不正确"));
    // Rows are counted first so the grid can be built at its final size before any cell is placed.
    int rows = 0;
    for (pugi::xml_node row = table.child("row"); row; row = row.next_sibling("row"))
        ++rows;
    if (rows > kMaxRows)
        malformed(source, QStringLiteral("行数过多"));

    MeasurementGrid grid(rows, columns);
    if (const pugi::xml_attribute font = table.attribute("font"))
        grid.fontFamily_ = QString::fromUtf8(font.as_string());
    // A missing size means 10 points, and any size is kept between 5 and 72.
    grid.pointSize_ = std::clamp(table.attribute("size").as_int(10), 5, 72);
    const QStringList widths
        = QString::fromUtf8(table.child_value("widths")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Widths are space-separated. Missing entries keep the default, and non-numbers read as 0,
    // which setColumnWidth raises to 4.
    for (int c = 0; c < columns && c < widths.size(); ++c)
        grid.setColumnWidth(c, widths[c].toInt());

    int r = 0;
    for (pugi::xml_node row = table.child("row"); row; row = row.next_sibling("row"), ++r) {
        // A row without a height attribute keeps the default height, matching toXml, which omits
        // that height.
        if (const pugi::xml_attribute height = row.attribute("height"))
            grid.setRowHeight(r, height.as_int());
        int c = 0;
        for (pugi::xml_node node = row.child("cell"); node; node = node.next_sibling("cell")) {
            // Cells fill positions from left to right and skip positions already covered. For
            // example, after a cell at row 0, column 0 with rows="2", the first cell of row 1
            // lands in column 1.
            while (c < columns && grid.isCovered(r, c))
                ++c;
            if (c >= columns)
                malformed(source, QStringLiteral("第%1行的单元格多于列数").arg(r + 1));
            GridCell cell;
            cell.text = QString::fromUtf8(node.child_value());
            cell.rowSpan = node.attribute("rows").as_int(1);
            cell.columnSpan = node.attribute("columns").as_int(1);
            cell.bold = node.attribute("bold").as_bool();
            cell.pointSize = std::clamp(node.attribute("size").as_int(0), 0, 72);
            cell.alignment = alignmentNamed(node.attribute("align").as_string("left"));
            grid.setCell(r, c, cell);
            // The step uses the span as setCell clamped it, not the attribute's raw value.
            c += grid.cell(r, c).columnSpan;
        }
    }
    return grid;
}

QByteArray MeasurementGrid::toXml() const
{
    pugi::xml_document document;
    pugi::xml_node table = document.append_child("measurementTable");
    table.append_attribute("columns") = columns_;
    table.append_attribute("font") = fontFamily_.toUtf8().constData();
    table.append_attribute("size") = pointSize_;
    QStringList widths;
    for (int width : widths_)
        widths << QString::number(width);
    table.append_child("widths").text() = widths.join(QLatin1Char(' ')).toUtf8().constData();
    for (int r = 0; r < rowCount(); ++r) {
        pugi::xml_node row = table.append_child("row");
        // Only values that differ from the defaults fromXml assumes are written, so the file stays
        // small and reads back the same.
        if (heights_[r] != kDefaultRowHeight)
            row.append_attribute("height") = heights_[r];
        for (int c = 0; c < columns_; ++c) {
            // Covered positions get no cell element, and fromXml skips the same positions when
            // reading.
            if (isCovered(r, c))
                continue;
            const GridCell& cell = cells_[r][c];
            pugi::xml_node node = row.append_child("cell");
            if (cell.columnSpan > 1)
                node.append_attribute("columns") = cell.columnSpan;
            if (cell.rowSpan > 1)
                node.append_attribute("rows") = cell.rowSpan;
            if (cell.bold)
                node.append_attribute("bold") = 1;
            if (cell.pointSize > 0)
                node.append_attribute("size") = cell.pointSize;
            if ((cell.alignment & Qt::AlignHorizontal_Mask) != Qt::AlignLeft)
                node.append_attribute("align") = alignmentName(cell.alignment);
            if (!cell.text.isEmpty())
                node.text() = cell.text.toUtf8().constData();
        }
    }
    // The writer collects pugixml's output into a byte array in memory.
    struct Writer : pugi::xml_writer {
        QByteArray bytes;
        void write(const void* data, size_t size) override
        {
            bytes.append(static_cast<const char*>(data), static_cast<qsizetype>(size));
        }
    } writer;
    document.save(writer, "  ", pugi::format_default, pugi::encoding_utf8);
    return writer.bytes;
}

MeasurementGrid MeasurementGrid::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(ErrorCode::FileUnreadable, QStringLiteral("测量表格文件无法打开: ") + path);
    // The size is checked before anything is read.
    if (file.size() > kMaxFileBytes)
        malformed(path, QStringLiteral("文件过大"));
    return fromXml(file.readAll(), path);
}

void MeasurementGrid::save(const QString& path) const
{
    QSaveFile file(path);
    // QSaveFile keeps any existing file unless the whole XML is written and committed.
    if (!file.open(QIODevice::WriteOnly) || file.write(toXml()) < 0 || !file.commit())
        throw Error(ErrorCode::FileUnwritable, QStringLiteral("测量表格文件无法保存: ") + path);
}

QString MeasurementGrid::toCsv() const
{
    QStringList lines;
    for (int r = 0; r < rowCount(); ++r) {
        QStringList fields;
        for (int c = 0; c < columns_; ++c)
            fields << (isCovered(r, c) ? QString() : csvField(cells_[r][c].text));
        lines << fields.join(QLatin1Char(','));
    }
    return lines.join(QStringLiteral("\r\n"));
}

QImage MeasurementGrid::render() const
{
    // left and top are running sums. left[c] is the x where column c starts, and the last entry is
    // the total width.
    QVector<int> left(columns_ + 1, 0);
    for (int c = 0; c < columns_; ++c)
        left[c + 1] = left[c] + widths_[c];
    QVector<int> top(rowCount() + 1, 0);
    for (int r = 0; r < rowCount(); ++r)
        top[r + 1] = top[r] + heights_[r];
    // The picture is one pixel wider and taller than the grid so the right and bottom border lines
    // fit. For example, widths 50 and 50 give a 101-pixel-wide picture.
    QImage picture(std::max(1, left.last() + 1), std::max(1, top.last() + 1), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::black, 1));
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 0; c < columns_; ++c) {
            if (isCovered(r, c))
                continue;
            const GridCell& cell = cells_[r][c];
            // An anchor's box reaches across every row and column of its span.
            const QRect box(QPoint(left[c], top[r]),
                QPoint(left[c + cell.columnSpan] - 1, top[r + cell.rowSpan] - 1));
            // Widening by one pixel puts the border on the first pixel of the next cell, so
            // neighbouring cells share a single line.
            painter.drawRect(box.adjusted(0, 0, 1, 1));
            if (cell.text.isEmpty())
                continue;
            QFont font(fontFamily_);
            // A cell's own size overrides the grid's size when it is above 0.
            font.setPixelSize(pixelsOfPoints(cell.pointSize > 0 ? cell.pointSize : pointSize_));
            font.setBold(cell.bold);
            painter.setFont(font);
            // The text is inset 3 pixels from the sides and 1 from the top and bottom, and wraps
            // at word boundaries.
            painter.drawText(box.adjusted(3, 1, -3, -1), static_cast<int>(cell.alignment) | Qt::TextWordWrap, cell.text);
        }
    }
    return picture;
}

QImage cropGridPicture(const QImage& picture, const QRect& rectangle)
{
    const QRect kept = rectangle.intersected(picture.rect());
    // The rectangle is first clipped to the picture. If nothing of it lies inside, the uncropped
    // picture is returned.
    return kept.isEmpty() ? picture : picture.copy(kept);
}

}  // namespace rezori
