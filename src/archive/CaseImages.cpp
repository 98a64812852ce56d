/*
 * Collects one examination folder's picture paths: six report-picture slots found without regard
 * to letter case, then the captured images that match c*.jpg.
 */
#include "archive/CaseImages.h"

#include "core/station/CaseInsensitivePath.h"

#include <QDir>

namespace rezori {

CaseImages CaseImages::of(const QString& folder)
{
    CaseImages images;
    images.folder = folder;
    images.folderExists = !folder.isEmpty() && QDir(folder).exists();
    // A missing or unnamed folder returns with both lists empty, not with six empty slots.
    if (!images.folderExists)
        return images;
    for (int slot = 1; slot <= 6; ++slot)
        images.reportPictures << findCaseInsensitive(folder, QStringLiteral("RPT%1.jpg").arg(slot));
    const QDir dir(folder);
    for (const QString& name : filesMatching(folder, QStringLiteral("c*.jpg")))
        images.captured << dir.filePath(name);
    return images;
}

}  // namespace rezori
