#pragma once

#include <QDateTime>
#include <QStringList>
#include <functional>

namespace rezori {

class CaptureNameGenerator;

// What a copy of several images did: the new files, and the sources that
// could not be copied.
struct CopyOutcome {
    QStringList copied;  // the new files
    QStringList copiedSources;  // their sources, in the same order
    QStringList failed;  // sources left uncopied

    bool complete() const { return failed.isEmpty(); }
};

// Copies images into an examination's (or an entry's) folder, each under a
// new capture name ("c" + hhmmss + number + ".jpg"). A copy never writes
// over an existing file; one that fails is listed, never silent. `progress`
// hears the number of files handled so far.
CopyOutcome copyAsCaptures(const QStringList& files, const QString& folder, CaptureNameGenerator& names,
    const std::function<void(int)>& progress = {});

// Copies images into the capture buffer as "c" + "yyyyMMddhhmmsszzz" + ".jpg";
// a name already taken moves on by a millisecond, so nothing is overwritten.
CopyOutcome copyIntoBuffer(const QStringList& files, const QString& bufferFolder,
    const std::function<QDateTime()>& clock = &QDateTime::currentDateTime);

// Copies a folder's files and sub-folders into another folder, making what
// is missing; a file already there is left as it is (neither copied nor
// failed).
CopyOutcome copyFolderTree(const QString& from, const QString& to);

}  // namespace rezori
