/*
 * Joins Windows folder paths from a root and a sub-path, and builds the messages that announce an
 * examination's image and recording folders.
 */
#include "output/print/FolderAnnouncement.h"

namespace rezori {

QString joinWindowsPath(const QString& root, const QString& subPath)
{
    QString joined = root + QLatin1Char('\\') + subPath;
    const bool unc = root.startsWith(QLatin1String("\\\\"));
    QString result;
    result.reserve(joined.size());
    for (qsizetype i = 0; i < joined.size(); ++i) {
        // A backslash that follows a kept backslash is dropped. For example, root "D:\img\" and
        // sub-path "\exam\7" join to "D:\img\\\exam\7", which comes out as "D:\img\exam\7".
        const bool doubled = joined[i] == QLatin1Char('\\') && !result.isEmpty() && result.back() == QLatin1Char('\\');
        // For a UNC root the character at index 1 is kept, so "\\srv\share" keeps its leading pair
        // while later doublings are still reduced.
        if (doubled && !(unc && i == 1))
            continue;
        result += joined[i];
    }
    return result;
}

QStringList folderAnnouncements(const AnnouncedFolders& folders, bool ftp)
{
    // With id 42, both UP messages start with "UP^<42>".
    const QString prefix = QStringLiteral("UP^<%1>").arg(folders.id);
    const QString localImages = joinWindowsPath(folders.localImageRoot, folders.imageSubPath);
    QStringList messages{
        prefix + localImages + QLatin1Char('|') + joinWindowsPath(folders.serverImageRoot, folders.imageSubPath),
        prefix + joinWindowsPath(folders.localRecordingRoot, folders.recordingSubPath) + QLatin1Char('|')
            + joinWindowsPath(folders.serverRecordingRoot, folders.recordingSubPath),
    };
    if (ftp) {
        QString relative = folders.imageSubPath;
        relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
        messages << QStringLiteral("FU^") + localImages + QLatin1Char('|') + relative;
    }
    return messages;
}

}  // namespace rezori
