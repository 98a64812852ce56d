#include "core/message/StationSocketName.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>
#include <unistd.h>

namespace rezori {

namespace {

// A socket path must fit in sockaddr_un (108 bytes with its terminating NUL).
constexpr qsizetype kMaxSocketPathBytes = 100;
const QString kSocketFolderFile = QStringLiteral("socket-folder");

bool fits(const QString& folder, qsizetype nameLength)
{
    return folder.toUtf8().size() + 1 + nameLength <= kMaxSocketPathBytes;
}

// A folder itself (not a link), this user's, that no one else may enter.
bool isPrivateFolder(const QString& path)
{
    struct stat status {};
    return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISDIR(status.st_mode)
        && status.st_uid == ::geteuid() && (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

// The folder the "run" folder names, when it is still private; else a new
// one with a random name (mkdtemp: 0700, never one that exists), named there.
QString temporaryFolder(const QString& run, qsizetype nameLength)
{
    QFile named(run + u'/' + kSocketFolderFile);
    if (named.open(QIODevice::ReadOnly)) {
        const QString folder = QString::fromUtf8(named.readAll()).trimmed();
        if (isPrivateFolder(folder) && fits(folder, nameLength))
            return folder;
    }
    QByteArray pattern = QFile::encodeName(QDir::tempPath() + QStringLiteral("/rezorius-XXXXXX"));
    if (!fits(QFile::decodeName(pattern), nameLength) || !::mkdtemp(pattern.data()))
        return {};
    const QString folder = QFile::decodeName(pattern);
    QSaveFile save(named.fileName());
    if (!save.open(QIODevice::WriteOnly) || save.write(folder.toUtf8()) < 0 || !save.commit()) {
        QDir().rmdir(folder);
        return {};
    }
    return folder;
}

// A folder only this user can enter: the station's "run" folder, the
// session's runtime folder, or a temporary one; empty when none is private.
QString privateFolder(const QString& station, qsizetype nameLength)
{
    const QString run = station + QStringLiteral("/run");
    QDir().mkpath(run);
    QFile::setPermissions(run, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!isPrivateFolder(run))
        return {};
    if (fits(run, nameLength))
        return run;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (isPrivateFolder(runtime) && fits(runtime, nameLength))
        return runtime;
    return temporaryFolder(run, nameLength);
}

}  // namespace

QString socketNameForStation(const QString& stationFolder)
{
    QString path = QDir::cleanPath(QFileInfo(stationFolder).absoluteFilePath());
    if (const QString canonical = QFileInfo(path).canonicalFilePath(); !canonical.isEmpty())
        path = canonical;
    const QByteArray digest = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1);
    const QString name = QStringLiteral("rezorius-") + QString::fromLatin1(digest.toHex().left(16));
    const QString folder = privateFolder(path, name.size());
    return folder.isEmpty() ? QString() : folder + u'/' + name;
}

}  // namespace rezori
