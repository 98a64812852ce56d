#pragma once

#include "capture/settings/CardSettings.h"

namespace rezori {

// The DGC133 HD card's window "视频设置_DGC133": resetting the card, the two
// check boxes of "/config/dgc133" and the aspect ratio, each stored at once.
class Dgc133VideoSettings : public CardSettings {
public:
    explicit Dgc133VideoSettings(CaptureDeviceLayer& layer) : CardSettings(layer) { }

    // "重置视频卡": opens the card again.
    void resetCard();

    // "dgc133cap_useNeiFunc": stills through the card's own function.
    bool usesCardStill() const;
    void setUsesCardStill(bool use);

    // "采集图像时启用日志!": each still written to the log.
    bool logsStills() const;
    void setLogsStills(bool log);
};

}  // namespace rezori
