/*
 * Encodes a picture as JPEG through QSaveFile, so the target path is replaced only by a complete
 * file. A null image or a failed open, encode or commit returns false.
 */
#include "core/image/JpegFile.h"

#include <QImageWriter>
#include <QSaveFile>

namespace rezori {

bool writeJpegFile(const QImage& image, const QString& path, int quality)
{
    if (image.isNull())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, "jpeg");
    writer.setQuality(quality);
    if (!writer.write(image)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace rezori
