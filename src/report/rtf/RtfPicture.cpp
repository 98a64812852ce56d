#include "report/rtf/RtfPicture.h"

#include "report/rtf/RtfTokenizer.h"
#include "report/rtf/RtfUnits.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QtEndian>

#include <algorithm>

namespace rezori::rtf {

namespace {

// Pictures in reports are photographs and drawings a few hundred pixels
// wide; larger ones, and the sizes of placeholders, are bounded so that a
// hostile size cannot exhaust memory.
constexpr qint64 kMaxPixels = 16 * 1024 * 1024;
constexpr int kMaxSide = 2000;
constexpr int kPlaceholderSide = 96;

QImage readImage(const QByteArray& data, const char* format)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    if (!reader.canRead())
        return {};
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() > kMaxPixels)
        return {};
    return reader.read();
}

// A device-independent bitmap is a BMP file without its 14-byte file header.
QImage readDeviceIndependentBitmap(const QByteArray& dib)
{
    constexpr int kFileHeaderSize = 14;
    constexpr int kInfoHeaderSize = 40;
    if (dib.size() < kInfoHeaderSize)
        return {};
    const auto* bytes = reinterpret_cast<const uchar*>(dib.constData());
    const quint32 headerSize = qFromLittleEndian<quint32>(bytes);
    const quint16 bitCount = qFromLittleEndian<quint16>(bytes + 14);
    const quint32 compression = qFromLittleEndian<quint32>(bytes + 16);
    const quint32 coloursUsed = qFromLittleEndian<quint32>(bytes + 32);
    if (headerSize < kInfoHeaderSize || headerSize > quint32(dib.size()))
        return {};
    quint64 paletteSize = (coloursUsed != 0 ? coloursUsed : (bitCount <= 8 ? 1u << bitCount : 0u)) * 4ull;
    if (compression == 3 && headerSize == kInfoHeaderSize)  // BI_BITFIELDS: three colour masks
        paletteSize += 12;
    const quint64 offset = kFileHeaderSize + headerSize + paletteSize;
    if (offset > quint64(dib.size()) + kFileHeaderSize)
        return {};

    QByteArray file(kFileHeaderSize, '\0');
    auto* header = reinterpret_cast<uchar*>(file.data());
    header[0] = 'B';
    header[1] = 'M';
    qToLittleEndian<quint32>(quint32(kFileHeaderSize + dib.size()), header + 2);
    qToLittleEndian<quint32>(quint32(offset), header + 10);
    file.append(dib);
    return readImage(file, "BMP");
}

QImage placeholder(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0xE6, 0xE6, 0xE6));
    QPainter painter(&image);
    painter.setPen(QColor(0x99, 0x99, 0x99));
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    painter.drawLine(0, 0, size.width() - 1, size.height() - 1);
    painter.drawLine(0, size.height() - 1, size.width() - 1, 0);
    return image;
}

int boundedSide(qreal pixels)
{
    return std::clamp(static_cast<int>(pixels), 1, kMaxSide);
}

qreal scaled(qreal length, int percent)
{
    return length * std::clamp(percent, 1, 1000) / 100.0;
}

}  // namespace

void Picture::appendHex(QByteArrayView digits)
{
    for (const char c : digits) {
        const int value = hexValue(c);
        if (value < 0)
            continue;
        if (pendingNibble_ < 0) {
            pendingNibble_ = value;
        } else {
            data.append(static_cast<char>(pendingNibble_ * 16 + value));
            pendingNibble_ = -1;
        }
    }
}

QImage pictureImage(const Picture& picture)
{
    QImage image;
    switch (picture.kind) {
    case PictureKind::Png:
        image = readImage(picture.data, "PNG");
        break;
    case PictureKind::Jpeg:
        image = readImage(picture.data, "JPEG");
        break;
    case PictureKind::DeviceIndependentBitmap:
        image = readDeviceIndependentBitmap(picture.data);
        break;
    case PictureKind::Metafile:
    case PictureKind::Unknown:
        break;
    }
    if (!image.isNull())
        return image;
    const QSizeF size = pictureDisplaySize(picture, QImage());
    return placeholder(QSize(boundedSide(size.width()), boundedSide(size.height())));
}

QSizeF pictureDisplaySize(const Picture& picture, const QImage& image)
{
    QSizeF natural;
    if (picture.goalWidth > 0 && picture.goalHeight > 0)
        natural = QSizeF(twipsToPixels(picture.goalWidth), twipsToPixels(picture.goalHeight));
    else if (!image.isNull())
        natural = image.size();
    else if (picture.kind != PictureKind::Metafile && picture.width > 0 && picture.height > 0)
        natural = QSizeF(std::min(picture.width, kMaxSide), std::min(picture.height, kMaxSide));
    else
        natural = QSizeF(kPlaceholderSide, kPlaceholderSide);
    return {std::min<qreal>(scaled(natural.width(), picture.scaleX), kMaxSide * 2),
        std::min<qreal>(scaled(natural.height(), picture.scaleY), kMaxSide * 2)};
}

}  // namespace rezori::rtf
