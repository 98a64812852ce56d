/*
 * Makes free still-image names of the form "c" + HHmmss + a random number + ".jpg" in a folder. It
 * also builds the hidden ".part" twin name beside each name and removes twins that have gone
 * stale.
 */
#include "capture/still/CaptureName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <memory>

namespace rezori {

CaptureNameGenerator::CaptureNameGenerator(RandomSource random, Clock clock)
    : random_(std::move(random)), clock_(std::move(clock))
{
    // Without injected sources, a securely seeded generator held by shared_ptr and the wall clock
    // are used.
    if (!random_) {
        auto generator = std::make_shared<QRandomGenerator>(QRandomGenerator::securelySeeded());
        random_ = [generator] { return int(generator->bounded(kRandomBound)); };
    }
    if (!clock_)
        clock_ = [] { return QTime::currentTime(); };
}

QString CaptureNameGenerator::nameFor(QTime time, int number)
{
    // At 09:05:07 with number 42, this gives "c09050742.jpg".
    return QLatin1Char('c') + time.toString(QStringLiteral("HHmmss")) + QString::number(number)
        + QStringLiteral(".jpg");
}

bool CaptureNameGenerator::isCaptureName(const QString& fileName)
{
    return fileName.startsWith(QLatin1Char('c'), Qt::CaseInsensitive)
        && fileName.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive);
}

std::optional<QString> CaptureNameGenerator::freeName(const QString& folder)
{
    // The mutex serializes calls that share one generator. A name counts as free only when neither
    // it nor its twin exists; after kAttempts tries, nullopt is returned.
    const QMutexLocker lock(&mutex_);
    const QDir dir(folder);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const QString path = dir.filePath(nameFor(clock_(), random_() % kRandomBound));
        if (!QFileInfo::exists(path) && !QFileInfo::exists(temporaryTwin(path)))
            return QFileInfo(path).fileName();
    }
    return std::nullopt;
}

QString temporaryTwin(const QString& path)
{
    const QFileInfo info(path);
    // "/a/c1.jpg" gives "/a/.c1.jpg.part".
    return info.dir().filePath(QLatin1Char('.') + info.fileName() + QStringLiteral(".part"));
}

int removeStaleTwins(const QString& folder, const QDateTime& now)
{
    int removed = 0;
    const QDir dir(folder);
    const QFileInfoList twins = dir.entryInfoList(
        {QStringLiteral(".c*.jpg.part"), QStringLiteral(".C*.JPG.part")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& twin : twins) {
        if (twin.isSymLink() || twin.lastModified().secsTo(now) <= kStaleTwinSeconds)
            continue;
        if (QFile::remove(twin.filePath()))
            ++removed;
    }
    return removed;
}

}  // namespace rezori
