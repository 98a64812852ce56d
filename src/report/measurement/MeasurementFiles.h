#pragma once

#include "report/measurement/MeasurementGrid.h"

#include <QRect>
#include <QString>
#include <optional>

namespace rezori {

class TSystemParams;

// The measurement files of an examination's folder: the grid as
// "CeLiang.xml" (to open it again), "CeLiang.txt" (comma-separated) and
// "CeLiang.jpg" (the picture the printed report shows), and the Word-style
// table as "CeLiangWord.rtf".
namespace measurement_files {

inline const QString kGridXml = QStringLiteral("CeLiang.xml");
inline const QString kGridText = QStringLiteral("CeLiang.txt");
inline const QString kGridPicture = QStringLiteral("CeLiang.jpg");
inline const QString kWordTable = QStringLiteral("CeLiangWord.rtf");

// The crop rectangle of a template's picture: "/config/<template>" "left",
// "top", "width", "height" (0, 0, 700, 300 when unset), or none when
// "/config/测量表格" "B_useGridjpgCut" is off.
std::optional<QRect> cropRectangle(TSystemParams& params, const QString& templateName);

// Writes the grid's three files and returns its comma-separated text for
// the row. Throws Error when a file cannot be written; the picture is
// written last, so a printed report never shows a grid whose files failed.
QString storeGrid(const QString& folder, const MeasurementGrid& grid, const std::optional<QRect>& crop);
// Removes the grid's three files (no template chosen, or the grid cleared).
void removeGrid(const QString& folder);
// The stored grid; nullopt when the examination has none. Throws Error
// (MalformedFile) for a file that is no grid.
std::optional<MeasurementGrid> loadGrid(const QString& folder);

// Writes "CeLiangWord.rtf", or removes it for an empty table.
void storeWordTable(const QString& folder, const QString& rtf);

}  // namespace measurement_files

}  // namespace rezori
