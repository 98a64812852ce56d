/*
 * When asked by configuration, checks that the storage share maps to a readable local folder, and
 * logs the share, its local path and the outcome.
 */
#include "core/shell/StorageShare.h"

#include "core/config/CoreKeys.h"
#include "core/log/DailyLog.h"
#include "core/station/PathMap.h"

#include <QFileInfo>

namespace rezori {

bool checkStorageShare(TSystemParams& params, const PathMap& paths)
{
    if (!readBool(params, keys::NetuseSharePathOnStart))
        return true;
    const QString share = readString(params, keys::ServerSharePath);
    const QString title = QStringLiteral("存储共享");
    // A blank or whitespace-only share counts as unreachable rather than as unchecked.
    if (share.trimmed().isEmpty()) {
        WriteLog(title, QStringLiteral("未设置存储共享路径"));
        return false;
    }
    const QString local = paths.toLocal(share);
    const QFileInfo folder(local);
    const bool reachable = folder.isDir() && folder.isReadable();
    WriteLog(title,
        share + QStringLiteral(" -> ") + local
            + (reachable ? QStringLiteral(" 可以访问") : QStringLiteral(" 无法访问，请检查共享是否已挂载")));
    return reachable;
}

}  // namespace rezori
