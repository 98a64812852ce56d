#pragma once

#include <QString>
#include <QStringList>

namespace rezori {

class PathMap;
struct TSavePath;

// An examination's local folders: the image folder, its "out" copy when the
// station keeps one, and the recording folder (empty without a recording
// root or sub-path), through the path map from the storage roots.
struct ExaminationFolders {
    QString image;
    QString recording;
    bool withOut = false;

    static ExaminationFolders of(const PathMap& paths, const TSavePath& roots, const QString& imageSubPath,
        const QString& recordingSubPath, bool withOut);

    // The image folder and its "out" copy: where report pictures go.
    QStringList imageFolders() const;
    // Makes every folder with its missing parents; false when one failed.
    bool make() const;
};

}  // namespace rezori
