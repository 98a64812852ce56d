/*
 * Copies an image file into the station's capture buffer folder under a time-stamped name. The
 * time is stepped forward a second at a time until the name is unused, and the data is written
 * through QSaveFile, so a failed write leaves no partial file.
 */
#include "capture/strip/CaptureBufferCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace rezori {

namespace {

constexpr int kNameAttempts = 600;

}  // namespace

QString copyToCaptureBuffer(const QString& imageFile, const QString& stationFolder, const QDateTime& now)
{
    const QString folder = QDir(stationFolder).filePath(QStringLiteral("houtaiCap"));
    QFile source(imageFile);
    if (!QDir().mkpath(folder) || !source.open(QIODevice::ReadOnly))
        return {};
    // A name taken by an earlier copy moves on by a second: nothing is overwritten.
    QString path;
    // The first pass always builds the name for `now`. If the names for `now` and one second later
    // both exist, the third pass takes two seconds later, up to 600 seconds ahead.
    for (int second = 0; second < kNameAttempts && (path.isEmpty() || QFileInfo::exists(path)); ++second)
        path = QDir(folder).filePath(
            QStringLiteral("c") + now.addSecs(second).toString(QStringLiteral("yyyyMMddhhmmss")) + QStringLiteral(".jpg"));
    // All 600 names taken: nothing is written and the caller gets an empty path.
    if (QFileInfo::exists(path))
        return {};
    QSaveFile target(path);
    // QSaveFile puts the file in place only on commit, after every byte is written. Any failed
    // step returns empty.
    if (!target.open(QIODevice::WriteOnly) || target.write(source.readAll()) < 0 || !target.commit())
        return {};
    return path;
}

}  // namespace rezori
