#include "core/message/StationSocketName.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

namespace rezori {

namespace {

// A socket path must fit in sockaddr_un (108 bytes with its terminating NUL).
constexpr qsizetype kMaxSocketPathBytes = 100;

// A folder only this user can enter: the station's "run" folder, or the
// session's runtime folder when the station's path is too long for a socket.
QString privateFolder(const QString& station, qsizetype nameLength)
{
    const QString run = station + QStringLiteral("/run");
    if (run.toUtf8().size() + 1 + nameLength <= kMaxSocketPathBytes) {
        QDir().mkpath(run);
        QFile::setPermissions(run, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return run;
    }
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return runtime;
    return QDir::tempPath();
}

}  // namespace

QString socketNameForStation(const QString& stationFolder)
{
    QString path = QDir::cleanPath(QFileInfo(stationFolder).absoluteFilePath());
    if (const QString canonical = QFileInfo(path).canonicalFilePath(); !canonical.isEmpty())
        path = canonical;
    const QByteArray digest = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1);
    const QString name = QStringLiteral("rezorius-") + QString::fromLatin1(digest.toHex().left(16));
    return privateFolder(path, name.size()) + QLatin1Char('/') + name;
}

}  // namespace rezori
