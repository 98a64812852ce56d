/*
 * Keeps the storage roots as ServerImagePath rows keyed by ServerName. read returns the first
 * row's server and local paths. write replaces a name's row inside a transaction. readPaths
 * combines the image and recording roots into TSavePath. writeMissingDefaults fills unset roots
 * with relative folder names.
 */
#include "core/database/StorageRoots.h"

#include "core/database/Connection.h"
#include "core/database/Statement.h"
#include "core/database/Transaction.h"

namespace rezori {

namespace {

struct DefaultRoot {
    const char* serverName;
    const char* folder;
};

constexpr DefaultRoot kDefaults[] = {{StorageRoots::kImages, "images"}, {StorageRoots::kRecordings, "records"}};

}  // namespace

StorageRoots::Root StorageRoots::read(const QString& serverName) const
{
    Statement query(connection_, connection_.dialect().selectFirst(1,
                                     QStringLiteral("ImagePath, localImagePath from ServerImagePath where ServerName = :name")));
    query.bind(QStringLiteral(":name"), serverName).exec();
    // No row for the name gives a default Root, so both paths are empty.
    if (!query.next())
        return {};
    return {query.value(0).toString(), query.value(1).toString()};
}

TSavePath StorageRoots::readPaths() const
{
    TSavePath paths;
    const Root images = read(QString::fromLatin1(kImages));
    const Root recordings = read(QString::fromLatin1(kRecordings));
    paths.serverImageRoot = images.serverPath;
    paths.localImageRoot = images.localPath;
    paths.serverRecordingRoot = recordings.serverPath;
    paths.localRecordingRoot = recordings.localPath;
    return paths;
}

void StorageRoots::write(const QString& serverName, const Root& root) const
{
    Transaction transaction(connection_);
    // Deleting before inserting leaves one row for the name, even if several existed.
    Statement(connection_, QStringLiteral("delete from ServerImagePath where ServerName = :name"))
        .bind(QStringLiteral(":name"), serverName)
        .exec();
    Statement(connection_,
        QStringLiteral("insert into ServerImagePath (ServerName, ImagePath, localImagePath) values (:name, :server, :local)"))
        .bind(QStringLiteral(":name"), serverName)
        .bind(QStringLiteral(":server"), root.serverPath)
        .bind(QStringLiteral(":local"), root.localPath)
        .exec();
    transaction.commit();
}

QStringList StorageRoots::writeMissingDefaults() const
{
    QStringList written;
    // On a new database both roots are unset. This writes images/images and records/records and
    // returns both server names.
    for (const DefaultRoot& root : kDefaults) {
        const QString name = QString::fromLatin1(root.serverName);
        if (read(name).isSet())
            continue;
        const QString folder = QString::fromLatin1(root.folder);
        // The same relative folder goes into both the server path and the local path.
        write(name, {folder, folder});
        written << name;
    }
    return written;
}

}  // namespace rezori
