#include "record/ImageSubPath.h"

#include "core/station/PathMap.h"

#include <QRandomGenerator>

namespace rezori {

QString imageSubPath(const QString& prefix, const QDateTime& created, int random)
{
    return QLatin1Char('\\') + prefix + QLatin1Char('\\') + created.toString(QStringLiteral("yyyy\\MM\\dd\\hhmmss"))
           + QString::number(random);
}

int randomNameNumber()
{
    return int(QRandomGenerator::global()->bounded(9999));
}

QString examinationFolder(const PathMap& paths, const QString& root, const QString& subPath)
{
    return paths.joinToLocal(root, subPath);
}

QString subPathOfStored(const QString& imagePath, const QString& serverRoot)
{
    if (!serverRoot.isEmpty() && imagePath.startsWith(serverRoot, Qt::CaseInsensitive))
        return imagePath.mid(serverRoot.size());
    return imagePath;
}

}  // namespace rezori
