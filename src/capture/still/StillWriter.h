#pragma once

#include <QImage>
#include <QRect>
#include <QString>

namespace rezori {

class CaptureNameGenerator;

// A still filed in a folder, or the reason it was not.
struct StillFile {
    QString path;     // the JPEG's full path; empty on failure
    QImage image;     // the picture as filed
    QString failure;  // Chinese, for the user and the log

    explicit operator bool() const { return !path.isEmpty(); }
};

inline constexpr int kStillJpegQuality = 90;

// Cuts `cut` out of the frame and files it in `folder` (created with its
// parents when missing) as a baseline JPEG of quality 90 under a fresh
// capture name. The file is written under its temporary twin and renamed,
// so the folder never holds half a capture. Runs on any thread.
StillFile writeStill(const QImage& frame, const QRect& cut, const QString& folder, CaptureNameGenerator& names);

}  // namespace rezori
