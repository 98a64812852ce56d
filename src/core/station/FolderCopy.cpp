/*
 * Copies a folder tree file by file. CopyFolderWithProgress checks the source, copyTree recreates
 * each sub-folder and skips a file whose target already has the same size, and copyFile streams 64
 * KiB chunks into a QSaveFile, reporting progress after each. A failed file does not stop the rest
 * of the tree.
 */
#include "core/station/FolderCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace rezori {

namespace {

constexpr qint64 kChunkBytes = 65536;
constexpr qint64 kTinyFileBytes = 1024;

bool copyFile(const QFileInfo& source, const QString& target, const CopyProgress& progress)
{
    QFile in(source.absoluteFilePath());
    QSaveFile out(target);
    // QSaveFile writes to a temporary file, and returning without commit discards it, so a failed
    // copy leaves any earlier target untouched.
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return false;
    const qint64 size = source.size();
    qint64 done = 0;
    if (progress)
        progress(0, size, source.fileName());
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(kChunkBytes);
        // An empty read before atEnd means a read error, not the end of the file.
        if (chunk.isEmpty() || out.write(chunk) != chunk.size())
            return false;
        done += chunk.size();
        if (progress)
            progress(done, size, source.fileName());
    }
    return out.commit();
}

bool copyTree(const QDir& source, const QString& target, const CopyProgress& progress)
{
    if (!QDir().mkpath(target))
        return false;
    bool complete = true;
    for (const QFileInfo& entry :
        source.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)) {
        const QString destination = target + QLatin1Char('/') + entry.fileName();
        if (entry.isDir()) {
            // The recursive call comes before && so that an earlier failure does not skip this
            // sub-tree.
            complete = copyTree(QDir(entry.absoluteFilePath()), destination, progress) && complete;
            continue;
        }
        const QFileInfo existing(destination);
        // A file of the same size is taken as already copied; its contents are not compared.
        if (existing.exists() && existing.size() == entry.size())
            continue;
        complete = copyFile(entry, destination, progress) && complete;
    }
    return complete;
}

}  // namespace

FolderCopyResult CopyFolderWithProgress(const QString& source, const QString& target, const CopyProgress& progress)
{
    const QDir from(source);
    if (source.isEmpty() || !from.exists()) {
        return {false,
            QStringLiteral("图像目录:") + source + QStringLiteral("不存在,系统将从本地目录:") + target
                + QStringLiteral("加载图像文件!")};
    }
    if (!from.isReadable())
        return {false, QStringLiteral("无法读取图像目录:") + source};
    if (!copyTree(from, target, progress))
        return {false, QStringLiteral("复制图像目录失败:") + source + QStringLiteral(" -> ") + target};
    return {true, QString()};
}

void DeleteIfTiny(const QString& path)
{
    const QFileInfo file(path);
    if (file.isFile() && file.size() < kTinyFileBytes)
        QFile::remove(path);
}

}  // namespace rezori
