#include "core/station/StationFolder.h"

#include "core/Error.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <stdlib.h>

namespace rezori {

QString stationFolderLocation()
{
    const QString fromEnvironment = qEnvironmentVariable("REZORI_HOME");
    if (!fromEnvironment.isEmpty())
        return QDir(fromEnvironment).absolutePath();
    return QDir::homePath() + QStringLiteral("/.local/share/RezoriUS");
}

QString stationDataSource()
{
    const QString fromEnvironment = qEnvironmentVariable("REZORI_DATA");
    if (!fromEnvironment.isEmpty())
        return QDir(fromEnvironment).absolutePath();
    for (const char* candidate : {REZORI_INSTALLED_DATA_DIR, REZORI_SOURCE_DATA_DIR}) {
        const QString folder = QString::fromUtf8(candidate);
        if (QFileInfo::exists(folder + QStringLiteral("/config.xml")))
            return folder;
    }
    return QString::fromUtf8(REZORI_SOURCE_DATA_DIR);
}

QString programDirectory(const QString& stationFolder)
{
    QString folder = QDir(stationFolder).absolutePath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

namespace {

constexpr QFile::Permissions kOwnerOnlyFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// Files of a new station that can hold passwords: owner only.
bool holdsSecrets(const QString& path)
{
    return path.endsWith(QLatin1String(".udl"), Qt::CaseInsensitive)
        || QFileInfo(path).fileName().compare(QLatin1String("config.xml"), Qt::CaseInsensitive) == 0;
}

void copyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    const QDir source(from);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + QLatin1Char('/') + source.relativeFilePath(path);
        if (it.fileInfo().isDir()) {
            if (!QDir().mkpath(target))
                throw Error(ErrorCode::FileUnwritable, QStringLiteral("无法创建文件夹 %1").arg(target));
            continue;
        }
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!QFile::copy(path, target))
            throw Error(ErrorCode::FileUnwritable, QStringLiteral("无法复制 %1 到 %2").arg(path, target));
        // Files from a read-only installation arrive read-only; the station owns its copies.
        QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
        if (!holdsSecrets(target))
            permissions |= QFile::ReadGroup;
        QFile(target).setPermissions(permissions);
    }
}

bool isAbsentOrEmpty(const QString& folder)
{
    const QDir dir(folder);
    return !dir.exists() || dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

}  // namespace

StationSetup ensureStationFolder(const QString& folder, const QString& dataSource)
{
    StationSetup setup {QDir(folder).absolutePath(), false};
    // An existing station keeps its files: a station that lost its config.xml
    // stops with the load message instead of starting over from defaults.
    if (!isAbsentOrEmpty(setup.folder)) {
        QFile::setPermissions(setup.folder, kOwnerOnlyFolder);
        return setup;
    }
    if (!QFileInfo::exists(dataSource + QStringLiteral("/config.xml")))
        throw Error(ErrorCode::FileMissing, QStringLiteral("找不到新站点的初始文件夹 %1").arg(dataSource));

    // Built in a folder of its own beside its place and renamed into it, so
    // a failed copy never leaves a half-made station and nothing that was
    // there before is touched.
    const QString parent = QFileInfo(setup.folder).absolutePath();
    if (!QDir().mkpath(parent))
        throw Error(ErrorCode::FileUnwritable, QStringLiteral("无法创建站点文件夹 %1").arg(setup.folder));
    QByteArray pattern = QFile::encodeName(
        parent + QStringLiteral("/.") + QFileInfo(setup.folder).fileName() + QStringLiteral(".new-XXXXXX"));
    if (!::mkdtemp(pattern.data()))  // 0700: the station is its user's alone
        throw Error(ErrorCode::FileUnwritable, QStringLiteral("无法创建站点文件夹 %1").arg(setup.folder));
    const QString building = QFile::decodeName(pattern);
    try {
        copyTree(dataSource, building);
    } catch (const Error&) {
        QDir(building).removeRecursively();
        throw;
    }
    QDir().rmdir(setup.folder);
    if (!QDir().rename(building, setup.folder)) {
        QDir(building).removeRecursively();
        throw Error(ErrorCode::FileUnwritable, QStringLiteral("无法创建站点文件夹 %1").arg(setup.folder));
    }
    setup.created = true;
    return setup;
}

}  // namespace rezori
