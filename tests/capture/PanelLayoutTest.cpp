/*
 * Checks the arithmetic that sizes the video panel and places capture slots around it:
 * half-to-even rounding, heights derived from width and an aspect setting for each card kind, and
 * the geometry of each layout class. Each test is a table of inputs with the exact sizes and
 * positions expected.
 */
#include "capture/PanelLayout.h"

#include <gtest/gtest.h>

namespace rezori {
namespace {

TEST(PanelLayout, RoundsHalvesToTheEvenNeighbour)
{
    // Only exact halves go to the even neighbour. 364.49 and 364.51 round normally, and -2.5 gives
    // -2.
    const std::pair<double, int> table[] = {
        {364.5, 364},
        {365.5, 366},
        {0.5, 0},
        {1.5, 2},
        {364.49, 364},
        {364.51, 365},
        {480.0, 480},
        {-2.5, -2},
    };
    for (const auto& [value, rounded] : table)
        EXPECT_EQ(roundHalfToEven(value), rounded) << value;
}

TEST(PanelLayout, KindsThreeToFiveTakeTheHeightFromTheAspectRatio)
{
    struct Case {
        CardKind kind;
        QSize configured;
        int aspect;
        QSize handed;
    };
    // Vt, Ok and Sdk3000 keep the configured size whatever the ratio. For the other three kinds
    // the height is width divided by the ratio, where 0 is 4:3, 1 is 16:9 and 2 is 16:10; for
    // example, 1280 at 16:9 gives 720.
    const Case table[] = {
        {CardKind::Vt, {640, 480}, 1, {640, 480}},
        {CardKind::Ok, {700, 400}, 2, {700, 400}},
        {CardKind::Sdk3000, {640, 480}, 1, {640, 480}},
        {CardKind::DirectShow, {640, 480}, 0, {640, 480}},
        {CardKind::DirectShow, {1280, 480}, 1, {1280, 720}},
        {CardKind::Dgc133, {1024, 480}, 2, {1024, 640}},
        // Exact halves go to the even neighbour, as the Windows program did.
        {CardKind::Dgc133, {648, 480}, 1, {648, 364}},
        {CardKind::Vt133, {664, 480}, 1, {664, 374}},
        {CardKind::DirectShow, {606, 480}, 0, {606, 454}},
        {CardKind::DirectShow, {602, 480}, 0, {602, 452}},
        {CardKind::Vt133, {644, 480}, 2, {644, 402}},
        // An unknown ratio is taken as 4:3.
        {CardKind::Vt133, {800, 480}, 7, {800, 600}},
    };
    // Worked halves: 648 at 16:9 is 364.5 and becomes 364, and 664 gives 373.5, which becomes 374.
    // At 4:3, 606 gives 454.5 → 454 and 602 gives 451.5 → 452. At 16:10, 644 gives 402.5 → 402.
    for (const Case& c : table)
        EXPECT_EQ(handedPanelSize(c.kind, c.configured, c.aspect), c.handed)
            << int(c.kind) << " " << c.configured.width() << " " << c.aspect;
    // Vt's opened panel is one pixel larger in each direction than the size passed in.
    EXPECT_EQ(vtOpenedPanelSize({768, 576}), QSize(769, 577));
}

TEST(PanelLayout, EightLayoutsPlacePanelsAndSlots)
{
    // Classes 3 and 4 use the handed 800x450 for both panels, while classes 0 to 2, 7 and 9 use
    // the configured 640x480.
    const QSize handed(800, 450);
    const QSize configured(640, 480);
    constexpr int heading = 20;
    struct Case {
        int layoutClass;
        QSize video, demo;
        bool centred;
        int slotAreaWidth;
        QSize slot;
        QPoint first, second, sixth;
        std::optional<int> mainPage, pagesBelow;
    };
    // Centred layouts have no main page width and no pages-below height; the others have both.
    const Case table[] = {
        {0, {640, 480}, {640, 480}, false, 142, {120, 90}, {15, 30}, {145, 30}, {145, 240}, 750, 255},
        {1, {640, 480}, {640, 480}, true, 90, {80, 67}, {5, 28}, {5, 103}, {5, 403}, {}, {}},
        {2, {640, 480}, {640, 480}, true, 260, {120, 90}, {6, 67}, {132, 67}, {132, 341}, {}, {}},
        {3, {800, 450}, {800, 450}, false, 370, {180, 135}, {2, 50}, {187, 50}, {187, 330}, 1150, 445},
        {4, {800, 450}, {800, 450}, false, 600, {180, 135}, {120, 30}, {320, 30}, {320, 310}, 1378, 475},
        {5, {480, 369}, {480, 360}, false, 280, {120, 90}, {15, 30}, {145, 30}, {145, 270}, 930, 280},
        {6, {480, 360}, {480, 360}, false, 280, {120, 90}, {15, 30}, {145, 30}, {145, 270}, 930, 250},
        {7, {640, 480}, {640, 480}, true, 260, {90, 67}, {26, 84}, {142, 84}, {142, 346}, {}, {}},
        {9, {640, 480}, {640, 480}, true, 260, {120, 90}, {6, 67}, {132, 67}, {132, 341}, {}, {}},
    };
    for (const Case& c : table) {
        const VideoAreaGeometry geometry = videoAreaLayout(c.layoutClass, handed, configured, heading);
        SCOPED_TRACE(c.layoutClass);
        EXPECT_EQ(geometry.videoPanel, c.video);
        EXPECT_EQ(geometry.demoPanel, c.demo);
        EXPECT_EQ(geometry.centredInFreeSpace, c.centred);
        EXPECT_EQ(geometry.slotAreaWidth, c.slotAreaWidth);
        EXPECT_EQ(geometry.slotSize, c.slot);
        EXPECT_EQ(geometry.slotPositions[0], c.first);
        EXPECT_EQ(geometry.slotPositions[1], c.second);
        EXPECT_EQ(geometry.slotPositions[5], c.sixth);
        EXPECT_EQ(geometry.mainPageWidth, c.mainPage);
        EXPECT_EQ(geometry.pagesBelowHeight, c.pagesBelow);
        // Every slot lies inside the slot area.
        for (const QPoint& slot : geometry.slotPositions)
            EXPECT_LE(slot.y() + c.slot.height(), geometry.slotAreaHeight);
    }
}

}  // namespace
}  // namespace rezori
