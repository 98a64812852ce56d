#include "capture/strip/ThumbnailDecoder.h"

#include "capture/strip/StripPlacement.h"

#include <QImageReader>

namespace rezori {

namespace {

constexpr int kThumbnailDecodeQuality = 25;

}  // namespace

QImage decodeThumbnail(const QString& path)
{
    QImageReader reader(path);
    reader.setScaledSize(kThumbnailSize);
    // Below 50 the JPEG decoder takes its fast integer transform and skips
    // fancy upsampling; at 120 × 90 the difference does not show.
    reader.setQuality(kThumbnailDecodeQuality);
    return reader.read();
}

QImage thumbnailOf(const QImage& picture)
{
    return picture.isNull() ? QImage() : picture.scaled(kThumbnailSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace rezori
