/*
 * Maps a today's-list row's printed count and selection, and its capture and report marks, to cell
 * colours and status icon files. The name cell looks its (capture, report) pair up in a four-row
 * table searched in order. When the pair is not there, the row colours from todayRowColours stay.
 */
#include "registration/TodayListCells.h"

namespace rezori {

namespace {

const QColor kNavy(0x00, 0x00, 0x80);
const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kPrinted(0xE4, 0xE7, 0xFC);
const QColor kUnprinted(0xF4, 0xF0, 0x97);
const QColor kSelected(0x3A, 0x9E, 0x5E);

// One row of the name-cell table: the mark pair it matches and the colours that pair gives.
struct NameCellRule {
    int capture;
    int report;
    CellColours colours;
};

const NameCellRule kNameCellRules[] = {
    {0, 0, {kUnprinted, kNavy}},
    {1, 0, {QColor(0x00, 0x00, 0xFF), kWhite}},
    {0, 1, {QColor(0xFF, 0x00, 0x00), kWhite}},
    {1, 1, {QColor(0xF4, 0x55, 0x20), kWhite}},
};

}  // namespace

CellColours todayRowColours(int printedCount, bool selected)
{
    // Selection wins over the printed state, so a selected printed row is shown as selected.
    if (selected)
        return {kSelected, kWhite};
    // Any non-zero count, a negative one included, counts as printed.
    return {printedCount != 0 ? kPrinted : kUnprinted, kNavy};
}

std::optional<CellColours> nameCellColours(int capture, int report)
{
    for (const NameCellRule& rule : kNameCellRules) {
        if (rule.capture == capture && rule.report == report)
            return rule.colours;
    }
    return std::nullopt;
}

const char* captureIconFile(int capture)
{
    return capture == 1 ? kCaptureIcon : capture == 0 ? kNoCaptureIcon : nullptr;
}

const char* reportIconFile(int report)
{
    return report == 1 ? kReportIcon : report == 0 ? kNoReportIcon : nullptr;
}

}  // namespace rezori
