#include "core/message/StationSocketName.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

namespace rezori {

QString socketNameForStation(const QString& stationFolder)
{
    QString path = QDir::cleanPath(QFileInfo(stationFolder).absoluteFilePath());
    if (const QString canonical = QFileInfo(path).canonicalFilePath(); !canonical.isEmpty())
        path = canonical;
    const QByteArray digest = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1);
    return QStringLiteral("rezorius-") + QString::fromLatin1(digest.toHex().left(16));
}

}  // namespace rezori
