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

// The picture as an image. Metafiles, and data that does not decode, give a
// grey placeholder of the picture's size.
QImage pictureImage(const Picture& picture);

// The size the picture takes in the document, in pixels.
QSizeF pictureDisplaySize(const Picture& picture, const QImage& image);

}  // namespace rezori::rtf
