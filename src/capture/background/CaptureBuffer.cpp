/*
 * Lists, deletes and fills the buffer folder's JPEG files. Filling goes through copyIntoBuffer,
 * which gives each copy a timestamp name.
 */
#include "capture/background/CaptureBuffer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace rezori {

namespace {

QStringList jpegsIn(const QString& folder)
{
    QDir dir(folder);
    QStringList paths;
    for (const QString& name : dir.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name | QDir::IgnoreCase))
        paths << dir.filePath(name);
    return paths;
}

}  // namespace

QStringList CaptureBuffer::images() const
{
    return jpegsIn(folder_);
}

QStringList CaptureBuffer::remove(const QStringList& files) const
{
    // A file is deleted only when its own folder is the buffer itself. Files elsewhere, or in its
    // sub-folders, come back in the returned list along with failed deletes.
    const QString buffer = QFileInfo(folder_).absoluteFilePath();
    QStringList left;
    for (const QString& file : files) {
        const QFileInfo info(file);
        if (info.absolutePath() != buffer || !QFile::remove(file))
            left << file;
    }
    return left;
}

CopyOutcome CaptureBuffer::copyFolder(const QString& folder) const
{
    return copyIntoBuffer(jpegsIn(folder), folder_);
}

}  // namespace rezori
