/*
 * Reads the whole file and decodes it as a JPEG only when the bytes begin with the start marker
 * and end with the end marker. A file that cannot be opened, or lacks either marker, gives a null
 * image.
 */
#include "WholeJpeg.h"

#include <QFile>

namespace rezori::reliability {

QImage wholeJpeg(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    if (!bytes.startsWith("\xFF\xD8") || !bytes.endsWith("\xFF\xD9"))
        return {};
    return QImage::fromData(bytes, "JPG");
}

}  // namespace rezori::reliability
