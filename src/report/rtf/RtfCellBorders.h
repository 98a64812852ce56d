#pragma once

#include <QTextFormat>

#include <array>

namespace rezori::rtf {

// The QTextTableCellFormat properties of one side of a cell's border.
struct CellBorderProperties {
    int width;
    int style;
    int brush;
};

// Indexed by BorderSide: top, left, bottom, right.
inline constexpr std::array<CellBorderProperties, 4> kCellBorderProperties {{
    {QTextFormat::TableCellTopBorder, QTextFormat::TableCellTopBorderStyle, QTextFormat::TableCellTopBorderBrush},
    {QTextFormat::TableCellLeftBorder, QTextFormat::TableCellLeftBorderStyle, QTextFormat::TableCellLeftBorderBrush},
    {QTextFormat::TableCellBottomBorder, QTextFormat::TableCellBottomBorderStyle,
        QTextFormat::TableCellBottomBorderBrush},
    {QTextFormat::TableCellRightBorder, QTextFormat::TableCellRightBorderStyle, QTextFormat::TableCellRightBorderBrush},
}};

}  // namespace rezori::rtf
