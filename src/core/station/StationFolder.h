#pragma once

#include <QString>

namespace rezori {

// The station folder holds everything a workstation keeps beside the program:
// config.xml, data-link files, layouts, pictures, list files, working files.
// It is $REZORI_HOME when set, otherwise ~/.local/share/RezoriUS. Every path
// the program uses is absolute and below it or mapped through the path map.
QString stationFolderLocation();

// The folder a new station is created from: $REZORI_DATA when set, otherwise
// the installed data folder, otherwise the source tree's data/ folder.
QString stationDataSource();

// The program directory in the Windows sense: the station folder with a
// trailing separator, so "resource/" and "backimage/" can be appended.
QString programDirectory(const QString& stationFolder);

struct StationSetup {
    QString folder;  // absolute path of the station folder
    bool created = false;  // true when this call created it from the data folder
};

// Creates the station folder from the data folder when the folder is absent
// or empty; an existing station keeps its files. The station folder is its
// user's alone (0700), and files that can hold passwords (config.xml,
// data-link files) are owner-only. Throws Error when the folder cannot be
// created or a file cannot be copied.
StationSetup ensureStationFolder(const QString& folder, const QString& dataSource);

}  // namespace rezori
