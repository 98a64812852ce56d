/*
 * Builds and resolves image sub-paths. imageSubPath formats the prefix, the creation time and a
 * random number. freeImageSubPath redraws until a caller-given test reports the path free, and
 * newImageSubPath supplies that test from the local folder and the patient table. subPathOfStored
 * strips the server root from a stored path.
 */
#include "record/ImageSubPath.h"

#include "core/Error.h"
#include "core/database/SavePath.h"
#include "core/station/PathMap.h"
#include "record/ExaminationFolders.h"
#include "record/PatientTable.h"

#include <QFileInfo>

#include <QRandomGenerator>

namespace rezori {

QString imageSubPath(const QString& prefix, const QDateTime& created, int random)
{
    // The random number is not zero-padded, so 7 gives "...0915027" and 1234 gives
    // "...0915021234"; sub-path lengths vary.
    return QLatin1Char('\\') + prefix + QLatin1Char('\\') + created.toString(QStringLiteral("yyyy\\MM\\dd\\hhmmss"))
           + QString::number(random);
}

int randomNameNumber()
{
    return int(QRandomGenerator::global()->bounded(9999));
}

QString freeImageSubPath(const QString& prefix, const QDateTime& created,
    const std::function<bool(const QString&)>& taken, const std::function<int()>& random)
{
    constexpr int kAttempts = 100;
    // After 100 draws that were all taken it throws rather than looping forever.
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const QString subPath = imageSubPath(prefix, created, random());
        if (!taken(subPath))
            return subPath;
    }
    throw Error(ErrorCode::DuplicateKey, QStringLiteral("无法生成不重复的图像路径"));
}

QString newImageSubPath(const Connection& main, const PathMap& paths, const TSavePath& roots, const QString& prefix,
    const QDateTime& created, const std::function<int()>& random)
{
    const PatientTable table(main);
    const auto taken = [&](const QString& subPath) {
        const QString folder = ExaminationFolders::of(paths, roots, subPath, {}, false).image;
        // A path counts as taken if its mapped folder exists or a row stores it; when the folder
        // maps to empty, only the table decides.
        return (!folder.isEmpty() && QFileInfo::exists(folder))
            || table.storesImagePath(subPath, roots.serverImageRoot);
    };
    return freeImageSubPath(prefix, created, taken, random);
}

QString examinationFolder(const PathMap& paths, const QString& root, const QString& subPath)
{
    return paths.joinToLocal(root, subPath);
}

QString subPathOfStored(const QString& imagePath, const QString& serverRoot)
{
    // Compared case-insensitively; an empty root leaves the stored value unchanged.
    if (!serverRoot.isEmpty() && imagePath.startsWith(serverRoot, Qt::CaseInsensitive))
        return imagePath.mid(serverRoot.size());
    return imagePath;
}

}  // namespace rezori
