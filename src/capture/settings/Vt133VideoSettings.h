#pragma once

#include "capture/settings/CardSettings.h"

namespace rezori {

// The VT-133 HD card's window "视频设置vt133": brightness acts on the card at
// once (the other three picture values are shown only); aspect ratio and
// recording size are stored at once.
class Vt133VideoSettings : public CardSettings {
public:
    // "录像大小": "原始大小" (0) or "720p" (1).
    static constexpr const char* kRecordSizeNames[] = {"原始大小", "720p"};

    explicit Vt133VideoSettings(CaptureDeviceLayer& layer) : CardSettings(layer) { }

    int recordSize() const;
    void chooseRecordSize(int index);
};

}  // namespace rezori
