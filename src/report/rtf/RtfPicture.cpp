/*
 * Turns a \pict group into an image and a display size. appendHex packs the group's hexadecimal
 * digits into bytes two at a time. pictureImage picks a decoder by kind: PNG and JPEG go straight
 * to readImage, and a device-independent bitmap first gets a BMP file header. readImage reads only
 * the size from the header, then asks the budget before it decodes any pixels, so an oversized or
 * over-budget picture gives a null image. pictureDisplaySize does not depend on decoding having
 * worked: it falls back from the goal size to the image, the declared size and the placeholder.
 */
#include "report/rtf/RtfPicture.h"

#include "report/rtf/RtfPictureBudget.h"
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
// wide; larger ones, and the sizes pictures are shown at, are bounded so that
// a hostile size cannot exhaust memory.
constexpr qint64 kMaxPixels = 16 * 1024 * 1024;
constexpr int kMaxSide = 2000;
constexpr int kPlaceholderSide = 96;

// The header gives the size before any pixel is decoded. The result is null when no reader handles
// the data, the size is invalid, there are more than kMaxPixels, or the budget refuses. The budget
// is spent before read(), so a picture whose pixels then fail to decode still counts against it.
QImage readImage(const QByteArray& data, const char* format, RtfPictureBudget& budget)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    if (!reader.canRead())
        return {};
    const QSize size = reader.size();
    // The product is taken in qint64 so that it cannot overflow int. For example, 5000 × 5000 =
    // 25,000,000 pixels is over the limit and is refused before the budget is asked.
    if (!size.isValid() || qint64(size.width()) * size.height() > kMaxPixels || !budget.take(size))
        return {};
    return reader.read();
}

// A device-independent bitmap is a BMP file without its 14-byte file header.
QImage readDeviceIndependentBitmap(const QByteArray& dib, RtfPictureBudget& budget)
{
    constexpr int kFileHeaderSize = 14;
    constexpr int kInfoHeaderSize = 40;
    if (dib.size() < kInfoHeaderSize)
        return {};
    const auto* bytes = reinterpret_cast<const uchar*>(dib.constData());
    // These are fields of the standard BITMAPINFOHEADER: its own size at 0, bits per pixel at 14,
    // compression at 16 and colours used at 32, all little-endian.
    const quint32 headerSize = qFromLittleEndian<quint32>(bytes);
    const quint16 bitCount = qFromLittleEndian<quint16>(bytes + 14);
    const quint32 compression = qFromLittleEndian<quint32>(bytes + 16);
    const quint32 coloursUsed = qFromLittleEndian<quint32>(bytes + 32);
    if (headerSize < kInfoHeaderSize || headerSize > quint32(dib.size()))
        return {};
    // The palette has one four-byte entry per colour: the stated count, or 2^bitCount for formats
    // of up to 8 bits. For example, an 8-bit DIB with coloursUsed 0 has 256 × 4 = 1024 bytes, and
    // its pixels start at 14 + 40 + 1024 = 1078.
    quint64 paletteSize = (coloursUsed != 0 ? coloursUsed : (bitCount <= 8 ? 1u << bitCount : 0u)) * 4ull;
    if (compression == 3 && headerSize == kInfoHeaderSize)  // BI_BITFIELDS: three colour masks
        paletteSize += 12;
    const quint64 offset = kFileHeaderSize + headerSize + paletteSize;
    // The pixel offset must lie within the assembled file, which is the DIB plus the 14 header
    // bytes.
    if (offset > quint64(dib.size()) + kFileHeaderSize)
        return {};

    // The file header holds 'BM', the whole file's size at byte 2 and the pixel offset at byte 10;
    // the reserved bytes in between stay zero.
    QByteArray file(kFileHeaderSize, '\0');
    auto* header = reinterpret_cast<uchar*>(file.data());
    header[0] = 'B';
    header[1] = 'M';
    qToLittleEndian<quint32>(quint32(kFileHeaderSize + dib.size()), header + 2);
    qToLittleEndian<quint32>(quint32(offset), header + 10);
    file.append(dib);
    return readImage(file, "BMP", budget);
}

qreal scaled(qreal length, int percent)
{
    // The percentage is clamped to 1–1000, so a zero or negative \picscale never collapses the
    // picture. For example, 300 px at 200 gives 600 px.
    return length * std::clamp(percent, 1, 1000) / 100.0;
}

}  // namespace

// A digit left over from one call stays in pendingNibble_ and pairs with the first digit of the
// next call, so data split across tokens decodes. For example, "4" followed by "1" appends 0x41.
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

QImage pictureImage(const Picture& picture, RtfPictureBudget& budget)
{
    switch (picture.kind) {
    case PictureKind::Png:
        return readImage(picture.data, "PNG", budget);
    case PictureKind::Jpeg:
        return readImage(picture.data, "JPEG", budget);
    case PictureKind::DeviceIndependentBitmap:
        return readDeviceIndependentBitmap(picture.data, budget);
    // No decoder handles these kinds, so they give a null image and are shown as the placeholder.
    case PictureKind::Metafile:
    case PictureKind::Unknown:
        break;
    }
    return {};
}

QImage placeholderImage()
{
    // The placeholder is a light grey square with a darker border and both diagonals drawn.
    QImage image(kPlaceholderSide, kPlaceholderSide, QImage::Format_RGB32);
    image.fill(QColor(0xE6, 0xE6, 0xE6));
    QPainter painter(&image);
    painter.setPen(QColor(0x99, 0x99, 0x99));
    constexpr int last = kPlaceholderSide - 1;
    painter.drawRect(0, 0, last, last);
    painter.drawLine(0, 0, last, last);
    painter.drawLine(0, last, last, 0);
    return image;
}

QSizeF pictureDisplaySize(const Picture& picture, const QImage& image)
{
    // The goal size in twips comes first. After it come the decoded image's pixels, then
    // \picw/\pich capped at kMaxSide (not for metafiles, whose sizes are not pixels), and last the
    // placeholder's side.
    QSizeF natural;
    if (picture.goalWidth > 0 && picture.goalHeight > 0)
        natural = QSizeF(twipsToPixels(picture.goalWidth), twipsToPixels(picture.goalHeight));
    else if (!image.isNull())
        natural = image.size();
    else if (picture.kind != PictureKind::Metafile && picture.width > 0 && picture.height > 0)
        natural = QSizeF(std::min(picture.width, kMaxSide), std::min(picture.height, kMaxSide));
    else
        natural = QSizeF(kPlaceholderSide, kPlaceholderSide);
    // Scaling is applied after the natural size is chosen, and each side is then capped at twice
    // kMaxSide. For example, a 300 × 200 image with \picscalex50 shows 150 px wide.
    return {std::min<qreal>(scaled(natural.width(), picture.scaleX), kMaxSide * 2),
        std::min<qreal>(scaled(natural.height(), picture.scaleY), kMaxSide * 2)};
}

}  // namespace rezori::rtf
