#pragma once

#include <QImage>
#include <QString>

namespace rezori {

// The thumbnail picture of an image file, decoded straight at thumbnail size
// (a JPEG is scaled while it is decoded, not after); null when unreadable.
QImage decodeThumbnail(const QString& path);

// A picture scaled down to thumbnail size, for a capture already in memory.
QImage thumbnailOf(const QImage& picture);

}  // namespace rezori
