#pragma once

#include <QImage>
#include <QString>

namespace rezori {

// The answer to a still-frame request: the newest frame as an image in
// memory, or the reason there is none. A refused grab never carries an
// image, so callers cannot file a stale or blank frame by mistake.
struct FrameGrab {
    QImage image;
    QString refusal;  // Chinese, for the user and the log

    static FrameGrab of(QImage image) { return {std::move(image), {}}; }
    static FrameGrab refused(QString reason) { return {{}, std::move(reason)}; }
    explicit operator bool() const { return !image.isNull(); }
};

}  // namespace rezori
