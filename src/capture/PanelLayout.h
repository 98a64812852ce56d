#pragma once

#include "capture/CardKind.h"

#include <QPoint>
#include <QSize>
#include <array>
#include <optional>

namespace rezori {

// Rounds as the Windows program did: to the nearest integer, halves to the
// even neighbour (364.5 gives 364, 365.5 gives 366).
int roundHalfToEven(double value);

// "/config/Display" "Videopanel_W_h": 0 = 4:3, 1 = 16:9, 2 = 16:10; any other
// value is taken as 4:3.
inline constexpr const char* kAspectRatioNames[] = {"4:3", "16:9", "16:10"};
double panelAspectRatio(int aspectIndex);

// The video panel size the layout is handed: the configured width × height
// for kinds 0 to 2, the configured width × (width / ratio) for kinds 3 to 5.
QSize handedPanelSize(CardKind kind, QSize configured, int aspectIndex);
// After the VT card is opened or its settings re-applied, the layout is handed
// the card's frame size plus one pixel each way.
QSize vtOpenedPanelSize(QSize imageSize);

// Where the video panel, the demonstration panel and the six report picture
// slots go in one of the eight screen layouts. Slots are placed inside the
// slot area, which stands right of the video panel at the top of the page.
struct VideoAreaGeometry {
    QSize videoPanel;
    QSize demoPanel;
    bool centredInFreeSpace = false;  // otherwise right-aligned against the slot area
    int slotAreaWidth = 0;
    int slotAreaHeight = 0;
    QSize slotSize;
    std::array<QPoint, 6> slotPositions;  // slot 1 … 6, relative to the slot area
    std::optional<int> mainPageWidth;
    std::optional<int> pagesBelowHeight;
};

// The geometry of layout class 0..7 (any other class lays out as class 2).
// `handed` is the size the card kind hands the layout, `configured` the
// "VideoWindow_width" × "VideoWindow_height" keys; `headingHeight` is the
// height of the slot area's heading "打印图片".
VideoAreaGeometry videoAreaLayout(int layoutClass, QSize handed, QSize configured, int headingHeight);

}  // namespace rezori
