/*
 * Checks arrangeReportPictures against a table of expected top-left corners and widths for one to
 * six pictures in a 718.11-wide band below a rule at 172, and checks that zero or a negative count
 * leaves only the hidden rule. reportPictureCount must count distinct filled slots from 1 to 6.
 * Its result feeds the arrangement, so pictures 1 to N are shown rather than the slot numbers.
 * Each shipped layout file for counts 0 to 6 is then read, and it must match the computed
 * arrangement.
 */
#include "TestFiles.h"
#include "output/PictureArrangement.h"
#include "output/layout/Fr3Reader.h"

#include <gtest/gtest.h>

namespace rezori {
namespace {

// Table widths are whole centimetres times kCm, so 9 * kCm is about 340.16 units.
constexpr double kCm = 37.7953;
constexpr double kBand = 718.11;  // A4 less 10 mm margins
constexpr double kRule = 172;
// Pictures start two units below the rule, so every first-row top is 174.
constexpr double kTop = kRule + 2;
// Three pictures fill the band less 80 units: 35 at each side and two gaps of 5, so each is
// (718.11 - 80) / 3, about 212.70 wide.
constexpr double kThird = (kBand - 80) / 3;

// One row of the table gives the picture count, the width all its pictures share and each
// picture's top-left corner; every height is three quarters of the width.
struct ArrangementCase {
    int count;
    double width;
    std::vector<QPointF> topLefts;  // of pictures 1 .. count
};

class ReportPictureArrangement : public ::testing::TestWithParam<ArrangementCase> {};

TEST_P(ReportPictureArrangement, PlacesThePicturesOfTheTable)
{
    const ArrangementCase& expected = GetParam();
    const PictureArrangement arrangement = arrangeReportPictures(expected.count, kBand, kRule);
    const double height = expected.width * 3 / 4;
    ASSERT_EQ(arrangement.shown.size(), expected.topLefts.size());
    for (std::size_t i = 0; i < arrangement.shown.size(); ++i) {
        const PicturePlacement& shown = arrangement.shown[i];
        EXPECT_EQ(shown.picture, int(i + 1));
        EXPECT_NEAR(shown.rect.left(), expected.topLefts[i].x(), 0.01) << "picture " << shown.picture;
        EXPECT_NEAR(shown.rect.top(), expected.topLefts[i].y(), 0.01) << "picture " << shown.picture;
        EXPECT_NEAR(shown.rect.width(), expected.width, 0.01);
        EXPECT_NEAR(shown.rect.height(), height, 0.01);
    }
    // A case has two rows when its last picture sits below kTop. One 9 cm picture gives 174 +
    // 255.12 - 2 = 427.12, and six thirds give 174 + 2 * 159.53 + 2 = 495.05.
    const bool twoRows = expected.topLefts.back().y() > kTop;
    EXPECT_NEAR(arrangement.bandHeight, twoRows ? kTop + 2 * height + 2 : kTop + height - 2, 0.01);
    EXPECT_TRUE(arrangement.ruleVisible);
}

// A pair is centred: the band less two 8 cm pictures and one gap of 5, halved, puts the first
// picture at about 54.19.
const double kPairLeft = (kBand - 2 * 8 * kCm - 5) / 2;
// Two 7 cm pictures per row centre the first one at about 91.99.
const double kFourLeft = (kBand - 2 * 7 * kCm - 5) / 2;
// The second row starts one picture height plus a gap of 5 below the first, at about 338.53.
const double kSecondRowOfThirds = kTop + kThird * 3 / 4 + 5;

// Counts 1, 2 and 4 centre fixed-width pictures; counts 3, 5 and 6 use thirds from x = 35, and 5
// and 6 fill their second row from the left.
INSTANTIATE_TEST_SUITE_P(Counts, ReportPictureArrangement,
    ::testing::Values(ArrangementCase{1, 9 * kCm, {{(kBand - 9 * kCm) / 2, kTop}}},
        ArrangementCase{2, 8 * kCm, {{kPairLeft, kTop}, {kPairLeft + 8 * kCm + 5, kTop}}},
        ArrangementCase{3, kThird, {{35, kTop}, {35 + kThird + 5, kTop}, {35 + 2 * (kThird + 5), kTop}}},
        ArrangementCase{4, 7 * kCm,
            {{kFourLeft, kTop}, {kFourLeft + 7 * kCm + 5, kTop}, {kFourLeft, kTop + 7 * kCm * 3 / 4 + 5},
                {kFourLeft + 7 * kCm + 5, kTop + 7 * kCm * 3 / 4 + 5}}},
        ArrangementCase{5, kThird,
            {{35, kTop}, {35 + kThird + 5, kTop}, {35 + 2 * (kThird + 5), kTop}, {35, kSecondRowOfThirds},
                {35 + kThird + 5, kSecondRowOfThirds}}},
        ArrangementCase{6, kThird,
            {{35, kTop}, {35 + kThird + 5, kTop}, {35 + 2 * (kThird + 5), kTop}, {35, kSecondRowOfThirds},
                {35 + kThird + 5, kSecondRowOfThirds}, {35 + 2 * (kThird + 5), kSecondRowOfThirds}}}));

TEST(ReportPictureArrangementWithoutPictures, EndsTheBandAtTheHiddenRule)
{
    // A negative count is treated like zero: no picture, the rule hidden, and the band ends at the
    // rule's height.
    for (int count : {0, -1}) {
        const PictureArrangement arrangement = arrangeReportPictures(count, kBand, kRule);
        EXPECT_TRUE(arrangement.shown.empty());
        EXPECT_FALSE(arrangement.ruleVisible);
        EXPECT_DOUBLE_EQ(arrangement.bandHeight, kRule);
    }
}

TEST(ReportPictureCount, CountsFilledSlotsNotTheirNumbers)
{
    EXPECT_EQ(reportPictureCount({}), 0);
    EXPECT_EQ(reportPictureCount({1, 2, 5}), 3);
    EXPECT_EQ(reportPictureCount({6}), 1);
    EXPECT_EQ(reportPictureCount({1, 2, 3, 4, 5, 6}), 6);
    EXPECT_EQ(reportPictureCount({0, 7, 2, 2}), 1);  // only slots 1 .. 6, each once
    // {1, 2, 5}: the pictures 1 to 3 are shown, so slot 5's image is not.
    const PictureArrangement arrangement = arrangeReportPictures(reportPictureCount({1, 2, 5}), kBand, kRule);
    ASSERT_EQ(arrangement.shown.size(), 3u);
    EXPECT_EQ(arrangement.shown.back().picture, 3);
    // Counts above six are cut to the six slots.
    EXPECT_EQ(arrangeReportPictures(9, kBand, kRule).shown.size(), 6u);
}

// The layouts a new station starts with for a fixed number of pictures
// place them as the table does.
TEST(ShippedLayouts, PlaceTheirPicturesByTheTable)
{
    // For each count, the layout file must agree with arrangeReportPictures on band height, on
    // whether Line3 exists, on which PictureN objects exist and on where each one sits.
    for (int count = 0; count <= 6; ++count) {
        const QString path = QStringLiteral(REZORI_SOURCE_DATA_DIR "/reportformat/a4-%1图.fr3").arg(count);
        Layout layout = readFr3(test::readFile(path));
        const LayoutBand* title = layout.findBand("ReportTitle1");
        ASSERT_NE(title, nullptr) << qPrintable(path);
        // The title band has no onBeforePrint script, so nothing can move its contents at print
        // time.
        EXPECT_TRUE(title->onBeforePrint.isEmpty());
        // 172 is the same rule position as kRule, but the width comes from the file's first page
        // rather than kBand.
        const PictureArrangement expected = arrangeReportPictures(count, layout.pages[0].bandWidth(), 172);
        EXPECT_NEAR(title->height, expected.bandHeight, 0.01) << count;
        EXPECT_EQ(layout.find("Line3") != nullptr, expected.ruleVisible) << count;
        for (int picture = 1; picture <= 6; ++picture) {
            const LayoutObject* object = layout.find(QStringLiteral("Picture%1").arg(picture));
            // The assertion stops at any missing or extra picture before the index below could run
            // past shown.
            ASSERT_EQ(object != nullptr, picture <= count) << count << " " << picture;
            if (!object)
                continue;
            const QRectF& rect = expected.shown[static_cast<std::size_t>(picture - 1)].rect;
            EXPECT_NEAR(object->rect.left(), rect.left(), 0.01);
            EXPECT_NEAR(object->rect.top(), rect.top(), 0.01);
            EXPECT_NEAR(object->rect.width(), rect.width(), 0.01);
            EXPECT_NEAR(object->rect.height(), rect.height(), 0.01);
        }
    }
}

}  // namespace
}  // namespace rezori
