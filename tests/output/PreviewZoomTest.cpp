/*
 * Checks that PreviewZoom steps its factor by 0.1 from the scale actually shown, clamps it to its
 * bounds, and fits one or several A4 pages into a viewport.
 */
#include "output/layout/PreviewZoom.h"

#include <gtest/gtest.h>

namespace rezori {
namespace {

const QSizeF kA4(793.7, 1122.5);
const QSize kViewport(820, 600);

TEST(PreviewZoom, StepsFromWhatIsShownWithinItsBounds)
{
    PreviewZoom zoom;
    EXPECT_DOUBLE_EQ(zoom.scale(kA4, kViewport), 1.0);
    zoom.zoomIn(1.0);
    EXPECT_DOUBLE_EQ(zoom.scale(kA4, kViewport), 1.1);
    zoom.setWholePage();
    const double whole = zoom.scale(kA4, kViewport);
    zoom.zoomOut(whole);  // from the fitted scale, not from the last factor
    EXPECT_EQ(zoom.mode(), PreviewZoom::Mode::Factor);
    EXPECT_NEAR(zoom.scale(kA4, kViewport), whole - 0.1, 0.006);
    zoom.setFactor(0.05);
    EXPECT_DOUBLE_EQ(zoom.scale(kA4, kViewport), PreviewZoom::kMinFactor);
    zoom.setFactor(50);
    EXPECT_DOUBLE_EQ(zoom.scale(kA4, kViewport), PreviewZoom::kMaxFactor);
}

TEST(PreviewZoom, FitsPagesToTheViewport)
{
    PreviewZoom zoom;
    zoom.setWholePage();
    EXPECT_DOUBLE_EQ(zoom.scale(kA4, kViewport), (600 - 20) / 1122.5);  // the height decides
    EXPECT_EQ(zoom.columns(), 1);
    zoom.setPageWidth();
    EXPECT_DOUBLE_EQ(zoom.scale(kA4, kViewport), (820 - 20) / 793.7);
    zoom.setSeveralPages(3);
    EXPECT_EQ(zoom.columns(), 3);
    // Several pages keep 10 units at each edge and between pages: three pages leave 820 - 40 for
    // three page widths.
    EXPECT_DOUBLE_EQ(zoom.scale(kA4, kViewport), (820 - 40) / (3 * 793.7));
    zoom.setSeveralPages(2);
    EXPECT_DOUBLE_EQ(zoom.scale(kA4, kViewport), (820 - 30) / (2 * 793.7));
    // On a wide viewport the height decides, as it does for the whole page.
    EXPECT_DOUBLE_EQ(zoom.scale(kA4, QSize(2000, 600)), (600 - 20) / 1122.5);
    EXPECT_DOUBLE_EQ(zoom.scale(kA4, QSize(5, 5)), PreviewZoom::kMinFactor);
}

}  // namespace
}  // namespace rezori
