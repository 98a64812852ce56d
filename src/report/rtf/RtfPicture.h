#pragma once

#include "report/rtf/RtfControlWords.h"

#include <QByteArray>
#include <QImage>
#include <QSizeF>

namespace rezori::rtf {

// A \pict group as read: its kind, sizes and data (hexadecimal digits or
// \bin bytes).
struct Picture {
    PictureKind kind = PictureKind::Unknown;
    int width = 0;  // \picw: pixels for bitmaps
    int height = 0;  // \pich
    int goalWidth = 0;  // \picwgoal: twips
    int goalHeight = 0;  // \pichgoal
    int scaleX = 100;  // \picscalex: percent
    int scaleY = 100;
    QByteArray data;

    // Adds hexadecimal digits; everything else between them is ignored.
    void appendHex(QByteArrayView digits);

private:
    int pendingNibble_ = -1;
};

class RtfPictureBudget;

// The picture as an image, decoded within the document's budget. Metafiles,
// data that does not decode and pictures past the budget give a null image.
QImage pictureImage(const Picture& picture, RtfPictureBudget& budget);

// The small grey image that stands for a picture that is not shown, drawn
// at the picture's size.
QImage placeholderImage();

// The size the picture takes in the document, in pixels.
QSizeF pictureDisplaySize(const Picture& picture, const QImage& image);

}  // namespace rezori::rtf
