/*
 * Resolves an examination's image and recording folders from the storage roots through
 * examinationFolder and creates them on disk. The recording folder stays empty unless both its
 * root and its sub-path are set, and make then skips it.
 */
#include "record/ExaminationFolders.h"

#include "core/database/SavePath.h"
#include "record/ImageSubPath.h"

#include <QDir>

namespace rezori {

ExaminationFolders ExaminationFolders::of(const PathMap& paths, const TSavePath& roots, const QString& imageSubPath,
    const QString& recordingSubPath, bool withOut)
{
    ExaminationFolders folders;
    folders.image = examinationFolder(paths, roots.localImageRoot, imageSubPath);
    if (!roots.localRecordingRoot.isEmpty() && !recordingSubPath.isEmpty())
        folders.recording = examinationFolder(paths, roots.localRecordingRoot, recordingSubPath);
    folders.withOut = withOut;
    return folders;
}

QStringList ExaminationFolders::imageFolders() const
{
    QStringList folders{image};
    if (withOut)
        folders << image + QStringLiteral("/out");
    return folders;
}

bool ExaminationFolders::make() const
{
    QStringList folders = imageFolders();
    if (!recording.isEmpty())
        folders << recording;
    for (const QString& folder : folders) {
        // Stops at the first folder that cannot be made; folders made before it stay on disk.
        if (!QDir().mkpath(folder))
            return false;
    }
    return true;
}

}  // namespace rezori
