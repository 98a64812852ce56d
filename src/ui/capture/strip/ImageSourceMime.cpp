/*
 * Encodes an ImageSource as the text "kind:index" under a private MIME type, so a drop can be told
 * apart from other drags. Decoding reverses this and yields nullopt for anything else.
 */
#include "ui/capture/strip/ImageSourceMime.h"

#include <QMimeData>

namespace rezori {

namespace {

const QString kMimeType = QStringLiteral("application/x-rezori-image-source");
const QByteArray kThumbnail = QByteArrayLiteral("thumbnail");
const QByteArray kSlot = QByteArrayLiteral("slot");

}  // namespace

QMimeData* imageSourceMime(const ImageSource& source)
{
    auto* mime = new QMimeData;
    // For example, slot 3 is written as "slot:3"; every kind other than Slot is written as
    // "thumbnail".
    mime->setData(kMimeType, (source.kind == ImageSource::Kind::Slot ? kSlot : kThumbnail) + ':' + QByteArray::number(source.index));
    return mime;
}

std::optional<ImageSource> imageSourceOf(const QMimeData* mime)
{
    if (!mime || !mime->hasFormat(kMimeType))
        return std::nullopt;
    const QList<QByteArray> parts = mime->data(kMimeType).split(':');
    bool ok = false;
    // Exactly two parts are needed; any other count leaves ok false, so the check below rejects
    // it.
    const int index = parts.size() == 2 ? parts[1].toInt(&ok) : 0;
    // A non-numeric index such as "slot:x" or an unknown kind word also yields nullopt.
    if (!ok || (parts[0] != kThumbnail && parts[0] != kSlot))
        return std::nullopt;
    return ImageSource{parts[0] == kSlot ? ImageSource::Kind::Slot : ImageSource::Kind::Thumbnail, index};
}

}  // namespace rezori
