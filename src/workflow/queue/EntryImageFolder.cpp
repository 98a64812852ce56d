/*
 * Returns the entry's stored image sub-path. When the stored path is empty, a new one is made from
 * the current time, stored for the entry, and used instead; doubled backslashes are collapsed
 * before returning.
 */
#include "workflow/queue/EntryImageFolder.h"

#include "registration/queue/QueueEntryTable.h"

#include "record/ImageSubPath.h"

#include <QDateTime>

namespace rezori {

std::optional<QString> entryImageSubPath(
    const Connection& main, const PathMap& paths, const TSavePath& roots, const QString& prefix, int entryId)
{
    const QueueEntryTable entries(main);
    const std::optional<QString> stored = entries.subImagePath(entryId);
    // A missing entry gives nullopt, which is different from an entry whose stored path is empty.
    if (!stored)
        return std::nullopt;
    QString folder = *stored;
    if (folder.isEmpty())
        folder = entries.storeSubImagePath(
            entryId, newImageSubPath(main, paths, roots, prefix, QDateTime::currentDateTime()));
    // The loop repeats until no pair is left: four backslashes become two after one pass and one
    // after the next.
    while (folder.contains(QLatin1String("\\\\")))
        folder.replace(QLatin1String("\\\\"), QLatin1String("\\"));
    return folder;
}

}  // namespace rezori
