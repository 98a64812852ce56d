#pragma once

#include <QSize>
#include <QtGlobal>

namespace rezori::rtf {

// What one document may spend on decoded pictures: how many it decodes and
// how many bytes their images take. A picture past either limit is shown as
// the placeholder, so a small hostile document cannot ask for gigabytes.
class RtfPictureBudget {
public:
    static constexpr int kMaxPictures = 100;
    static constexpr qint64 kMaxBytes = 128 * 1024 * 1024;

    // Whether an image of this size may still be decoded; when it may, its
    // bytes (four a pixel) are spent.
    bool take(QSize size);

private:
    int pictures_ = 0;
    qint64 bytes_ = 0;
};

}  // namespace rezori::rtf
