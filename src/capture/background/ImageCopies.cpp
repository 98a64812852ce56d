/*
 * Copies files without overwriting, recording each success with its source and each failure.
 * Captures take names from a CaptureNameGenerator. The buffer uses millisecond timestamps. Folder
 * trees are copied recursively, skipping files already present.
 */
#include "capture/background/ImageCopies.h"

#include "capture/still/CaptureName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace rezori {

namespace {

// The number of successive milliseconds tried for one buffer name, about one second in all.
constexpr int kBufferNameAttempts = 1000;

}  // namespace

CopyOutcome copyAsCaptures(
    const QStringList& files, const QString& folder, CaptureNameGenerator& names, const std::function<void(int)>& progress)
{
    CopyOutcome outcome;
    // When the folder cannot be made, no name is asked for and every file is listed as failed.
    const bool folderReady = QDir().mkpath(folder);
    for (const QString& source : files) {
        const std::optional<QString> name = folderReady ? names.freeName(folder) : std::nullopt;
        const QString target = name ? QDir(folder).filePath(*name) : QString();
        // QFile::copy refuses an existing target.
        if (name && QFile::copy(source, target)) {
            outcome.copied << target;
            outcome.copiedSources << source;
        } else {
            outcome.failed << source;
        }
        if (progress)
            progress(int(outcome.copied.size() + outcome.failed.size()));
    }
    return outcome;
}

CopyOutcome copyIntoBuffer(const QStringList& files, const QString& bufferFolder, const std::function<QDateTime()>& clock)
{
    CopyOutcome outcome;
    const bool folderReady = QDir().mkpath(bufferFolder);
    const QDir buffer(bufferFolder);
    for (const QString& source : files) {
        bool done = false;
        // Each file starts from the clock's current time. If 10:00:00.123 is taken, .124, .125 and
        // so on are tried, up to 1000 names.
        QDateTime when = clock();
        for (int attempt = 0; folderReady && !done && attempt < kBufferNameAttempts; ++attempt, when = when.addMSecs(1)) {
            const QString target
                = buffer.filePath(QStringLiteral("c") + when.toString(QStringLiteral("yyyyMMddhhmmsszzz")) + QStringLiteral(".jpg"));
            if (QFileInfo::exists(target))
                continue;
            done = QFile::copy(source, target);
            if (done) {
                outcome.copied << target;
                outcome.copiedSources << source;
            }
            // Stops after the first free name whether or not the copy succeeded, so a failed copy
            // is not tried again under another name.
            break;
        }
        if (!done)
            outcome.failed << source;
    }
    return outcome;
}

CopyOutcome copyFolderTree(const QString& from, const QString& to)
{
    CopyOutcome outcome;
    const QDir source(from);
    // When the target cannot be made, the source folder itself is listed as failed and nothing
    // inside it is tried.
    if (!QDir().mkpath(to)) {
        outcome.failed << from;
        return outcome;
    }
    for (const QFileInfo& entry : source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString target = QDir(to).filePath(entry.fileName());
        // Real sub-folders are copied recursively and their outcomes are merged in. A link to a
        // folder is not followed; since it is no file either, it ends in `failed`.
        if (entry.isDir() && !entry.isSymLink()) {
            const CopyOutcome inner = copyFolderTree(entry.filePath(), target);
            outcome.copied += inner.copied;
            outcome.copiedSources += inner.copiedSources;
            outcome.failed += inner.failed;
        } else if (entry.isFile() && QFileInfo::exists(target)) {
            continue;
        } else if (entry.isFile() && QFile::copy(entry.filePath(), target)) {
            outcome.copied << target;
            outcome.copiedSources << entry.filePath();
        } else {
            outcome.failed << entry.filePath();
        }
    }
    return outcome;
}

}  // namespace rezori
