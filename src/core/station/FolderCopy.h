#pragma once

#include <QString>
#include <functional>

namespace rezori {

// Reports a folder copy's progress: bytes copied so far of the file being
// copied and its size, and the file's name.
using CopyProgress = std::function<void(qint64 done, qint64 size, const QString& file)>;

struct FolderCopyResult {
    bool copied = false;
    QString message;  // shown to the user when the copy did not happen
};

// Copies an examination's image folder (for example from the storage server
// to the local image root) with its sub-folders. A file is copied when the
// target has no file of that name or one of another size (a broken earlier
// copy); each file is written under a temporary name and renamed. Never
// changes the working directory.
FolderCopyResult CopyFolderWithProgress(
    const QString& source, const QString& target, const CopyProgress& progress = {});

// Deletes the file when it exists and is smaller than 1024 bytes: an empty
// or broken image.
void DeleteIfTiny(const QString& path);

}  // namespace rezori
