#pragma once

#include <QImage>
#include <QString>

namespace rezori::reliability {

// The picture of a JPEG file that is whole: it starts with the start-of-image
// marker, ends with the end-of-image marker and decodes. A null image for a
// missing, cut or broken file (the decoder alone fills a cut file with grey).
QImage wholeJpeg(const QString& path);

}  // namespace rezori::reliability
