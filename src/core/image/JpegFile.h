#pragma once

#include <QImage>
#include <QString>

namespace rezori {

// Writes a picture as a JPEG file under a temporary name, flushed to disk,
// and renames it over `path` only when it is whole: a crash or a full disk
// never leaves half a JPEG under the final name. Quality 90 is what
// captures, report pictures and printed pages use.
bool writeJpegFile(const QImage& image, const QString& path, int quality = 90);

}  // namespace rezori
