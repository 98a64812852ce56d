/*
 * Computes the panel size handed to the screen layout and the geometry of the video area: video
 * panel, demonstration panel and six picture slots. handedPanelSize keeps the configured size or
 * derives the height from the width and an aspect ratio, depending on the card kind.
 * videoAreaLayout takes one table row by layout class, places the slots in one of three
 * arrangements, then grows the slot area to reach the lowest slot.
 */
#include "capture/PanelLayout.h"

#include <algorithm>
#include <cmath>

namespace rezori {

namespace {

// The ratios as the Windows program wrote them.
constexpr double kAspectRatios[] = {1.3333333333333333, 1.7777777777777777, 1.6};

// Where the video panel size comes from: the configured size, the handed size, or the row's
// fixedVideo.
enum class VideoSize { Configured, Handed, Fixed };
enum class SlotArrangement {
    Grid,  // 2 × 3 from the first slot's position, fixed steps
    SpreadGrid,  // 2 × 3 with equal gaps across and down the area
    Column,  // one column, centred, equal gaps down
};

struct LayoutRow {
    VideoSize video;
    QSize fixedVideo;  // for VideoSize::Fixed
    QSize demo;  // empty: the video panel's size
    bool centred;
    int slotAreaWidth;  // < 0: "VideoWindow_width" less |slotAreaWidth|
    QSize slot;
    SlotArrangement arrangement;
    QPoint firstSlot;  // Grid only
    QPoint step;  // Grid only: column and row distance
    int mainPageWidth;  // 0: not set by the layout
    int pagesBelow;  // > 0 a height; < 0 the height is |pagesBelow| − video height; 0 not set
};

// Layout classes 0..7 by screen size: 1024_768, 1280_1024, 1440_900,
// 1680_1050, 1920_1080, 1280_800, 1366_768, 1600_900.
const LayoutRow kLayouts[] = {
    {VideoSize::Configured, {}, {}, false, -498, {120, 90}, SlotArrangement::Grid, {15, 30}, {130, 105}, 750, 255},
    {VideoSize::Configured, {}, {}, true, 90, {80, 67}, SlotArrangement::Column, {}, {}, 0, 0},
    {VideoSize::Configured, {}, {}, true, 260, {120, 90}, SlotArrangement::SpreadGrid, {}, {}, 0, 0},
    {VideoSize::Handed, {}, {}, false, 370, {180, 135}, SlotArrangement::Grid, {2, 50}, {185, 140}, 1150, -895},
    {VideoSize::Handed, {}, {}, false, 600, {180, 135}, SlotArrangement::Grid, {120, 30}, {200, 140}, 1378, -925},
    {VideoSize::Fixed, {480, 369}, {480, 360}, false, 280, {120, 90}, SlotArrangement::Grid, {15, 30}, {130, 120}, 930,
        280},
    {VideoSize::Fixed, {480, 360}, {480, 360}, false, 280, {120, 90}, SlotArrangement::Grid, {15, 30}, {130, 120}, 930,
        250},
    {VideoSize::Configured, {}, {}, true, 260, {90, 67}, SlotArrangement::SpreadGrid, {}, {}, 0, 0},
};

// A layout class outside 0..7 uses this row.
constexpr int kFallbackLayout = 2;
constexpr int kColumns = 2;
constexpr int kRows = 3;

}  // namespace

// Ties go to the even neighbour and the rest round normally: 2.5 gives 2, 3.5 gives 4, 2.6 gives
// 3; fmod on the floor tells whether it is odd.
int roundHalfToEven(double value)
{
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0))
        return int(below + 1.0);
    return int(below);
}

double panelAspectRatio(int aspectIndex)
{
    if (aspectIndex < 0 || aspectIndex >= int(std::size(kAspectRatios)))
        return kAspectRatios[0];
    return kAspectRatios[aspectIndex];
}

QSize handedPanelSize(CardKind kind, QSize configured, int aspectIndex)
{
    if (cardKindInfo(kind).panelHeight == PanelHeightRule::Configured)
        return configured;
    // For example, width 800 at ratio index 1 gives 450, and width 1000 at index 2 gives 625.
    return {configured.width(), roundHalfToEven(configured.width() / panelAspectRatio(aspectIndex))};
}

QSize vtOpenedPanelSize(QSize imageSize)
{
    // One pixel more each way than the VT card's frame: 720×576 becomes 721×577.
    return imageSize + QSize(1, 1);
}

VideoAreaGeometry videoAreaLayout(int layoutClass, QSize handed, QSize configured, int headingHeight)
{
    const LayoutRow& row
        = kLayouts[layoutClass >= 0 && layoutClass < int(std::size(kLayouts)) ? layoutClass : kFallbackLayout];
    VideoAreaGeometry geometry;
    switch (row.video) {
    case VideoSize::Configured:
        geometry.videoPanel = configured;
        break;
    case VideoSize::Handed:
        geometry.videoPanel = handed;
        break;
    case VideoSize::Fixed:
        geometry.videoPanel = row.fixedVideo;
        break;
    }
    geometry.demoPanel = row.demo.isEmpty() ? geometry.videoPanel : row.demo;
    geometry.centredInFreeSpace = row.centred;
    // A negative table value is taken off the configured width: 1024 with -498 gives 526.
    geometry.slotAreaWidth = row.slotAreaWidth < 0 ? configured.width() + row.slotAreaWidth : row.slotAreaWidth;
    geometry.slotAreaHeight = std::max(geometry.videoPanel.height(), geometry.demoPanel.height());
    geometry.slotSize = row.slot;

    // The height below the heading, in which SpreadGrid and Column spread the slots down.
    const int free = geometry.slotAreaHeight - headingHeight;
    for (int index = 0; index < 6; ++index) {
        const int column = index % kColumns;
        const int line = index / kColumns;
        switch (row.arrangement) {
        case SlotArrangement::Grid:
            geometry.slotPositions[index] = row.firstSlot + QPoint(column * row.step.x(), line * row.step.y());
            break;
        case SlotArrangement::SpreadGrid: {
            // Three equal gaps for two columns: an area 260 wide with 120-wide slots gives gaps of
            // 6, so the columns start at 6 and 132. Too little space gives gaps of 0.
            const int across = std::max(0, (geometry.slotAreaWidth - kColumns * row.slot.width()) / (kColumns + 1));
            const int down = std::max(0, (free - kRows * row.slot.height()) / (kRows + 1));
            geometry.slotPositions[index] = QPoint(across + column * (row.slot.width() + across),
                headingHeight + down + line * (row.slot.height() + down));
            break;
        }
        case SlotArrangement::Column: {
            // Seven gaps for six slots stacked in one column, which is centred across the area.
            const int down = std::max(0, (free - 6 * row.slot.height()) / 7);
            geometry.slotPositions[index] = QPoint((geometry.slotAreaWidth - row.slot.width()) / 2,
                headingHeight + down + index * (row.slot.height() + down));
            break;
        }
        }
    }
    // The area grows to cover the bottom slot: in class 0 the third row starts at 30 + 2 × 105 =
    // 240, so the height becomes at least 330.
    for (const QPoint& position : geometry.slotPositions)
        geometry.slotAreaHeight = std::max(geometry.slotAreaHeight, position.y() + row.slot.height());
    if (row.mainPageWidth > 0)
        geometry.mainPageWidth = row.mainPageWidth;
    if (row.pagesBelow > 0)
        geometry.pagesBelowHeight = row.pagesBelow;
    else if (row.pagesBelow < 0)
        geometry.pagesBelowHeight = -row.pagesBelow - geometry.videoPanel.height();
    return geometry;
}

}  // namespace rezori
