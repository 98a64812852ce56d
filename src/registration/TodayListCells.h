#pragma once

#include <QColor>
#include <QString>
#include <optional>

namespace rezori {

// The colours of a today's-list cell.
struct CellColours {
    QColor background;
    QColor text;
    friend bool operator==(const CellColours&, const CellColours&) = default;
};

// A row's colours: printed rows light blue, unprinted light yellow, navy
// text; a selected cell green with white text.
CellColours todayRowColours(int printedCount, bool selected);

// The name cell by (capture target, report target) as capReportstatus and
// WeriteReportStatus hold them; nullopt for a pair the rule does not know,
// which keeps the row's colours.
std::optional<CellColours> nameCellColours(int capture, int report);

// The status icons' files in the station's "resource" folder.
inline constexpr const char* kCaptureIcon = "红采.bmp";
inline constexpr const char* kNoCaptureIcon = "灰采.bmp";
inline constexpr const char* kReportIcon = "红写.bmp";
inline constexpr const char* kNoReportIcon = "灰写.bmp";

// The icon of each mark's value; nullptr for values other than 0 and 1.
const char* captureIconFile(int capture);
const char* reportIconFile(int report);

}  // namespace rezori
