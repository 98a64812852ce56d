/*
 * Writes, removes and loads an examination folder's measurement files: the grid's text, XML and
 * picture, and the Word-style table. It also reads a template's crop rectangle from configuration.
 * Every write and removal that fails throws Error with FileUnwritable and the path.
 */
#include "report/measurement/MeasurementFiles.h"

#include "core/Error.h"
#include "core/config/SystemParams.h"
#include "core/image/JpegFile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace rezori::measurement_files {

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write keeps the previous file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) < 0 || !file.commit())
        throw Error(ErrorCode::FileUnwritable, QStringLiteral("测量文件无法保存: ") + path);
}

}  // namespace

std::optional<QRect> cropRectangle(TSystemParams& params, const QString& templateName)
{
    // Cropping is on unless the setting turns it off.
    if (!params.ReadBool(QStringLiteral("/config/测量表格"), QStringLiteral("B_useGridjpgCut"), true))
        return std::nullopt;
    const QString section = QStringLiteral("/config/") + templateName;
    // The picture has no row of column letters above the grid, so an unset
    // rectangle starts at its top.
    return QRect(params.ReadInteger(section, QStringLiteral("left"), 0), params.ReadInteger(section, QStringLiteral("top"), 0),
        params.ReadInteger(section, QStringLiteral("width"), 700), params.ReadInteger(section, QStringLiteral("height"), 300));
}

QString storeGrid(const QString& folder, const MeasurementGrid& grid, const std::optional<QRect>& crop)
{
    const QDir dir(folder);
    const QString csv = grid.toCsv();
    // The text file is written as UTF-8.
    writeFile(dir.filePath(kGridText), csv.toUtf8());
    grid.save(dir.filePath(kGridXml));
    const QImage picture = grid.render();
    // The picture is cropped only when a rectangle is given. cropGridPicture keeps the whole
    // picture when the rectangle misses it.
    if (!writeJpegFile(crop ? cropGridPicture(picture, *crop) : picture, dir.filePath(kGridPicture)))
        throw Error(ErrorCode::FileUnwritable, QStringLiteral("测量文件无法保存: ") + dir.filePath(kGridPicture));
    return csv;
}

void removeGrid(const QString& folder)
{
    const QDir dir(folder);
    // The picture goes first. Files that are already absent are skipped.
    for (const QString& name : {kGridPicture, kGridXml, kGridText}) {
        const QString path = dir.filePath(name);
        if (QFile::exists(path) && !QFile::remove(path))
            throw Error(ErrorCode::FileUnwritable, QStringLiteral("测量文件无法删除: ") + path);
    }
}

std::optional<MeasurementGrid> loadGrid(const QString& folder)
{
    const QString path = QDir(folder).filePath(kGridXml);
    // An empty folder or a folder without the XML file means no grid. Any other read failure comes
    // from MeasurementGrid::load as an Error.
    if (folder.isEmpty() || !QFile::exists(path))
        return std::nullopt;
    return MeasurementGrid::load(path);
}

void storeWordTable(const QString& folder, const QString& rtf)
{
    const QString path = QDir(folder).filePath(kWordTable);
    // An empty table removes the file, and a missing file is not an error.
    if (!rtf.isEmpty()) {
        writeFile(path, rtf.toUtf8());
        return;
    }
    if (QFile::exists(path) && !QFile::remove(path))
        throw Error(ErrorCode::FileUnwritable, QStringLiteral("测量文件无法删除: ") + path);
}

}  // namespace rezori::measurement_files
