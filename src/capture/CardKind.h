#pragma once

#include <QString>
#include <optional>
#include <span>

namespace rezori {

class TSystemParams;

// The capture hardware of the workstation, "/config/VideoCard" "type". The
// numbers are stored in config.xml and shared with the Windows stations.
enum class CardKind {
    Vt = 0,  // VT-220/230/330 card
    Ok = 1,  // OK series card
    Sdk3000 = 2,  // SDK3000 card
    DirectShow = 3,  // any capture device
    Dgc133 = 4,  // HD card DGC133 (HDMI/VGA/DVI/RGB)
    Vt133 = 5,  // VT-133 HD card (HDMI/VGA/DVI/RGB)
};

// How the video panel's height follows from the configured panel size.
enum class PanelHeightRule {
    Configured,  // "VideoWindow_height"
    FromAspectRatio,  // "VideoWindow_width" divided by the ratio of "Videopanel_W_h"
};

struct CardKindInfo {
    CardKind kind;
    const char* cardName;  // as the log and messages name it
    const char* menuText;  // the card menu entry that selects it
    const char* menuObjectName;
    PanelHeightRule panelHeight;
};

// The six kinds in the order of their numbers.
std::span<const CardKindInfo> cardKinds();
const CardKindInfo& cardKindInfo(CardKind kind);
std::optional<CardKind> cardKindFromNumber(int number);

// The seventh card menu entry: shown with the others, it selects nothing.
inline constexpr const char* kUnusedCardMenuText = "使用vt_330高清hdmi采集卡";
inline constexpr const char* kUnusedCardMenuObjectName = "N_UseVt330HdmiCard";

// The message shown after a card menu entry stored a kind.
inline constexpr const char* kCardChosenTitle = "切换视频采集卡";
inline constexpr const char* kCardChosenText = "    你选择的视频采集卡设置成功，\r\n但要重新启动软件才会生效！";

// Writes the kind for the next start and saves config.xml; the running device
// is not changed. Throws Error when the file cannot be written.
void storeCardKindForNextStart(TSystemParams& params, CardKind kind);

}  // namespace rezori
