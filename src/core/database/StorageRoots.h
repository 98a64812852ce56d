#pragma once

#include "core/database/SavePath.h"

#include <QString>

namespace rezori {

class Connection;

// The rows of ServerImagePath that name the site's storage roots: "CSServer1"
// for images and "RecordServer1" for recordings, each with the path stations
// store into the examination rows (ImagePath) and the path this station
// reaches the files by (localImagePath). The paths keep the form they are
// given (Windows or Linux); the path map resolves them where files are
// touched, a relative one against the station folder.
class StorageRoots {
public:
    static constexpr const char* kImages = "CSServer1";
    static constexpr const char* kRecordings = "RecordServer1";

    struct Root {
        QString serverPath;
        QString localPath;
        bool isSet() const { return !serverPath.isEmpty() || !localPath.isEmpty(); }
    };

    explicit StorageRoots(const Connection& connection) : connection_(connection) { }

    Root read(const QString& serverName) const;
    // Both roots into the storage paths of a station.
    TSavePath readPaths() const;
    // Writes (inserts or replaces) one root in one transaction.
    void write(const QString& serverName, const Root& root) const;
    // Gives each missing root the folder of the station folder a new
    // embedded database uses ("images", "records"); returns the names set.
    QStringList writeMissingDefaults() const;

private:
    const Connection& connection_;
};

}  // namespace rezori
