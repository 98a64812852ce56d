/*
 * Builds the transfer-program request texts from the station's local and server image roots and
 * the examination's sub-path, then logs and sends them. An upload's success depends only on the
 * send. A download ignores the send result and copies the server folder into the local one itself,
 * judging success by that copy.
 */
#include "workflow/archive/CaseTransfer.h"

#include "capture/background/ImageCopies.h"
#include "core/database/SavePath.h"
#include "core/log/DailyLog.h"
#include "core/station/PathMap.h"
#include "output/print/FolderAnnouncement.h"
#include "record/ExaminationRecord.h"
#include "record/ImageSubPath.h"

#include <QDir>

namespace rezori {

namespace {

const QString kLogTitle = QStringLiteral("图像传送");

}  // namespace

QString CaseTransfer::uploadText(int id, const QString& localRoot, const QString& serverRoot, const QString& imagePath)
{
    // Upload names local then server, while download names server then local, so each request
    // reads source|destination.
    return QStringLiteral("UP^<%1>").arg(id) + joinWindowsPath(localRoot, imagePath) + QLatin1Char('|')
        + joinWindowsPath(serverRoot, imagePath);
}

QString CaseTransfer::downloadText(const QString& localRoot, const QString& serverRoot, const QString& imagePath)
{
    return QStringLiteral("DW^") + joinWindowsPath(serverRoot, imagePath) + QLatin1Char('|')
        + joinWindowsPath(localRoot, imagePath);
}

QString CaseTransfer::upload(int id, const QString& imagePath) const
{
    const TSavePath& roots = environment_.savePath;
    const QString subPath = subPathOfStored(imagePath, roots.serverImageRoot);
    if (subPath.trimmed().isEmpty())
        return QStringLiteral("该病人没有图像路径,无法上传图像!");
    const QString text = uploadText(id, roots.localImageRoot, roots.serverImageRoot, subPath);
    WriteLog(kLogTitle, text);
    // A missing link and a failed send give the same message, and in both cases the request has
    // already been logged.
    if (!send_ || !send_(text))
        return QStringLiteral("图像传送程序没有连接,上传请求没有发出!");
    return QStringLiteral("图像已开始后台上传,稍候会自动完成!");
}

QString CaseTransfer::download(const QString& imagePath) const
{
    const TSavePath& roots = environment_.savePath;
    const QString subPath = subPathOfStored(imagePath, roots.serverImageRoot);
    const QString failure = QStringLiteral("从服务器下载图像失败!");
    if (subPath.trimmed().isEmpty())
        return failure;
    const QString text = downloadText(roots.localImageRoot, roots.serverImageRoot, subPath);
    WriteLog(kLogTitle, text);
    // The send result is not checked; the copy below runs either way.
    if (send_)
        send_(text);
    const QString local = environment_.paths.joinToLocal(roots.localImageRoot, subPath);
    const QString server = environment_.paths.joinToLocal(roots.serverImageRoot, subPath);
    if (local.isEmpty() || server.isEmpty() || !QDir(server).exists() || !QDir().mkpath(local))
        return failure;
    // When the local and server folders resolve to the same directory there is nothing to copy, so
    // the download counts as done.
    if (QDir(local).canonicalPath() == QDir(server).canonicalPath())
        return QStringLiteral("从服务器下载图像完成!");
    const CopyOutcome outcome = copyFolderTree(server, local);
    // The failed files are logged by name, and the whole download reports failure even if most
    // files copied.
    if (!outcome.complete()) {
        WriteLog(kLogTitle, QStringLiteral("下载没有复制: ") + outcome.failed.join(QLatin1Char(',')));
        return failure;
    }
    return QStringLiteral("从服务器下载图像完成!");
}

}  // namespace rezori
