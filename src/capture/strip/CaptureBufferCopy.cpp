#include "capture/strip/CaptureBufferCopy.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace rezori {

QString copyToCaptureBuffer(const QString& imageFile, const QString& stationFolder, const QDateTime& now)
{
    const QString folder = QDir(stationFolder).filePath(QStringLiteral("houtaiCap"));
    QFile source(imageFile);
    if (!QDir().mkpath(folder) || !source.open(QIODevice::ReadOnly))
        return {};
    const QString path = QDir(folder).filePath(QStringLiteral("c") + now.toString(QStringLiteral("yyyyMMddhhmmss")) + QStringLiteral(".jpg"));
    QSaveFile target(path);
    if (!target.open(QIODevice::WriteOnly) || target.write(source.readAll()) < 0 || !target.commit())
        return {};
    return path;
}

}  // namespace rezori
