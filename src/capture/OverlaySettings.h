#pragma once

#include "core/config/ConfigKey.h"

#include <QPoint>
#include <QString>
#include <span>

namespace rezori {

// One of the SDK3000 card's two overlays drawn into the picture: a text, or
// the date and time. Fonts are described as the Windows font record did
// (height and width in pixels, weight 100..900); colours are stored in the
// Windows colour text form ("clWhite", "$00FF0000", decimal).
struct VideoOverlay {
    bool show = false;
    QString text;  // the text overlay's text; unused by the clock
    int height = 12;
    int width = 10;
    int weight = 400;
    int spacing = 0;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    QString faceName = QStringLiteral("宋体");
    quint32 background = 0xFFFFFF;  // 0x00BBGGRR
    quint32 textColor = 0x000000;
    QPoint position;  // top left corner in the frame, pixels
    bool transparent = false;  // no background behind the letters

    bool operator==(const VideoOverlay&) const = default;
};

struct Sdk3000Overlays {
    VideoOverlay text;
    VideoOverlay clock;
};

// Reads the text and clock overlay keys of "/config/sdk3000".
Sdk3000Overlays readSdk3000Overlays(TSystemParams& params);
// Writes them; both transparency keys get the text overlay's one value, and
// face names are cut to the 31 bytes the Windows font record holds.
void writeSdk3000Overlays(TSystemParams& params, const Sdk3000Overlays& overlays);

// The overlay keys with their defaults, for the new station's config.xml.
std::span<const ConfigKey> sdk3000OverlayKeys();

// Pango markup that draws `text` as the overlay asks; `text` is escaped.
QString overlayMarkup(const VideoOverlay& overlay, const QString& text);

// The clock's picture of the date and time (strftime).
inline constexpr const char* kClockOverlayFormat = "%Y-%m-%d %H:%M:%S";

}  // namespace rezori
