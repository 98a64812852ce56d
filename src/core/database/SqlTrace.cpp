/*
 * Saves a statement's text, GBK-encoded, into the sql folder under programDirectory. QSaveFile
 * writes the whole file or leaves the old one. Failures are only logged.
 */
#include "core/database/SqlTrace.h"

#include "core/log/DailyLog.h"
#include "core/text/GbkCodec.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace rezori {

void writeStatementTrace(const QString& programDirectory, const QString& fileName, const QString& sql)
{
    const QString name = QFileInfo(fileName).fileName();
    // The name must be bare: "a/b.txt" reduces to "b.txt", which differs from the input, so
    // nothing is written. Empty names and ".." are refused too.
    if (name.isEmpty() || name == QLatin1String("..") || name != fileName)
        return;
    const QDir folder(programDirectory + QStringLiteral("sql"));
    QDir().mkpath(folder.path());
    QSaveFile file(folder.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(encodeGbk(sql)) < 0 || !file.commit())
        WriteLog(QStringLiteral("sql"), QStringLiteral("无法写入 %1").arg(folder.filePath(name)));
}

}  // namespace rezori
