#pragma once

#include "capture/OverlaySettings.h"

#include <QSize>
#include <QString>
#include <optional>

namespace rezori {

// What a card kind asks the device to deliver: which source, at what size
// and rate, deinterlaced how, with which overlays.
struct SourceRequest {
    QString device;  // "videotestsrc" or a V4L2 device such as "/dev/video0"
    QSize frameSize;  // invalid: the device's own
    int framesPerSecond = 0;  // 0: the device's own
    int deinterlace = 0;  // index into deinterlaceModes()
    std::optional<VideoOverlay> textOverlay;
    std::optional<VideoOverlay> clockOverlay;

    bool isTestSource() const;
    bool operator==(const SourceRequest&) const = default;
};

}  // namespace rezori
