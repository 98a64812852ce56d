/*
 * Checks the fixed tables behind the capture settings: stored card numbers, video standards, size
 * texts, deinterlace modes, port-to-input matching and picture control clamping. Each test walks a
 * table of stored values and expected results through the lookup functions. The tables include
 * out-of-range and malformed input, which must give a fallback or an empty result.
 */
#include "capture/CardKind.h"
#include "capture/DeinterlaceMode.h"
#include "capture/PictureControl.h"
#include "capture/VideoPorts.h"
#include "capture/VideoSizes.h"
#include "capture/VideoStandards.h"
#include "capture/cards/CardAdapter.h"

#include <gtest/gtest.h>
#include <linux/videodev2.h>

namespace rezori {
namespace {

TEST(CardKinds, EveryStoredNumberHasItsAdapterAndMenuEntry)
{
    // Stored numbers 0 to 5 each name one kind. For each, the adapter made for it reports the same
    // kind, and its menu text matches.
    const std::pair<int, const char*> table[] = {
        {0, "使用VT-220/230/330采集卡"},
        {1, "使用ok系列采集卡"},
        {2, "使用天敏SDK3000采集卡"},
        {3, "使用Dshow(支持所有采集卡)"},
        {4, "使用高清HD图像采集卡(HDMI/VGA/DVI/RGB)"},
        {5, "使用VT-133高清采集卡(HDMI/VGA/DVI/RGB)"},
    };
    for (const auto& [number, menuText] : table) {
        const std::optional<CardKind> kind = cardKindFromNumber(number);
        ASSERT_TRUE(kind) << number;
        EXPECT_EQ(makeCardAdapter(*kind)->kind(), *kind);
        EXPECT_STREQ(cardKindInfo(*kind).menuText, menuText);
    }
    // Numbers outside 0 to 5 yield no kind.
    for (int unknown : {-1, 6, 99})
        EXPECT_FALSE(cardKindFromNumber(unknown)) << unknown;
}

TEST(CardKinds, ThreeKindsTakeTheirDeviceByIndexAndTwoByName)
{
    // Sdk3000, DirectShow and Dgc133 read their device index from settings with these attribute
    // names; Vt, Ok and Vt133 have no such key.
    EXPECT_EQ(makeCardAdapter(CardKind::Sdk3000)->deviceIndexKey()->attribute, std::string("DefaultCard"));
    EXPECT_EQ(makeCardAdapter(CardKind::DirectShow)->deviceIndexKey()->attribute, std::string("ds_VideoSourceIndex"));
    EXPECT_EQ(makeCardAdapter(CardKind::Dgc133)->deviceIndexKey()->attribute, std::string("dgc133inputNumber"));
    for (CardKind kind : {CardKind::Vt, CardKind::Ok, CardKind::Vt133})
        EXPECT_EQ(makeCardAdapter(kind)->deviceIndexKey(), nullptr);
    // Port counts differ per card: 3 for Vt, 5 for Sdk3000 and none for DirectShow.
    EXPECT_EQ(makeCardAdapter(CardKind::Vt)->ports().size(), 3u);
    EXPECT_EQ(makeCardAdapter(CardKind::Sdk3000)->ports().size(), 5u);
    EXPECT_TRUE(makeCardAdapter(CardKind::DirectShow)->ports().empty());
}

TEST(VideoStandards, VtIndexesAreTheTwentyEntryList)
{
    ASSERT_EQ(vtStandards().size(), 20u);
    // Index 0, and anything outside 0 to 19, gives the "None" entry with a zero id. Some list
    // names differ from their V4L2 constant, such as SECAM_L1 giving SECAM_LC and PAL_N_COMBO
    // giving PAL_Nc.
    const std::tuple<int, const char*, V4l2StandardId> table[] = {
        {0, "None", 0},
        {1, "NTSC_M", V4L2_STD_NTSC_M},
        {4, "PAL_B", V4L2_STD_PAL_B},
        {5, "PAL_D", V4L2_STD_PAL_D},
        {10, "PAL_60", V4L2_STD_PAL_60},
        {18, "SECAM_L1", V4L2_STD_SECAM_LC},
        {19, "PAL_N_COMBO", V4L2_STD_PAL_Nc},
        {20, "None", 0},
        {-1, "None", 0},
    };
    for (const auto& [index, name, id] : table) {
        EXPECT_STREQ(vtStandard(index).name, name) << index;
        EXPECT_EQ(vtStandard(index).v4l2, id) << index;
    }
}

TEST(VideoStandards, Sdk3000NamesGiveTheCardsBitValues)
{
    // Each bit value is a single bit: 4 is 1<<2, 16 is 1<<4, 128 is 1<<7, 4096 is 1<<12 and 524288
    // is 1<<19. The name NTSC_433 gives V4L2_STD_NTSC_443.
    const std::tuple<const char*, int, V4l2StandardId> table[] = {
        {"None", 0, 0},
        {"NTSC_433", 4, V4L2_STD_NTSC_443},
        {"PAL_B", 16, V4L2_STD_PAL_B},
        {"PAL_H", 128, V4L2_STD_PAL_H},
        {"SECAM_B", 4096, V4L2_STD_SECAM_B},
        {"SECAM_L1", 524288, V4L2_STD_SECAM_LC},
    };
    for (const auto& [name, bits, id] : table) {
        const std::optional<Sdk3000Standard> standard = sdk3000Standard(QString::fromLatin1(name));
        ASSERT_TRUE(standard) << name;
        EXPECT_EQ(standard->bitValue, bits) << name;
        EXPECT_EQ(standard->v4l2, id) << name;
    }
    // The SDK3000 list has no PAL_D, and names are exact.
    for (const char* unknown : {"PAL_D", "pal_b", "", "PAL_N_COMBO"})
        EXPECT_FALSE(sdk3000Standard(QString::fromLatin1(unknown))) << unknown;
}

TEST(VideoSizes, VtStoresTheChosenSizeAnd720x576ForAnythingElse)
{
    // The listed sizes are stored as chosen; 800 X 600, which is not one of them, comes back as
    // 720x576.
    EXPECT_EQ(vtStoredSize(u"320 X 240"), QSize(320, 240));
    EXPECT_EQ(vtStoredSize(u"768 X 576"), QSize(768, 576));
    EXPECT_EQ(vtStoredSize(u"720 X 576"), QSize(720, 576));
    EXPECT_EQ(vtStoredSize(u"800 X 600"), QSize(720, 576));
}

TEST(VideoSizes, SizeTextsReadBothNumbersWhateverTheirLength)
{
    const QSize fallback(720, 576);
    // The separator may be "*", "x" or "×", with or without spaces. An empty text, a missing
    // second number, a zero, non-digits or 99999 all give the fallback.
    const std::pair<const char16_t*, QSize> table[] = {
        {u"704 * 576", {704, 576}},
        {u"720 * 576", {720, 576}},
        {u"160 * 120", {160, 120}},
        {u"1920 * 1080", {1920, 1080}},
        {u"640x480", {640, 480}},
        {u"720 × 576", {720, 576}},
        {u"", fallback},
        {u"720 *", fallback},
        {u"0 * 576", fallback},
        {u"abc * def", fallback},
        {u"99999 * 576", fallback},
    };
    for (const auto& [text, size] : table)
        EXPECT_EQ(parseVideoSizeText(QStringView(text), fallback), size) << QString::fromUtf16(text).toStdString();
    // Every SDK3000 size text must parse back to its own size. The empty fallback makes a failed
    // parse show up as a mismatch.
    for (const NamedSize& entry : sdk3000Sizes())
        EXPECT_EQ(parseVideoSizeText(QString::fromLatin1(entry.text), {}), entry.size) << entry.text;
}

TEST(DeinterlaceModes, StoredIndexesMapToMethodsAndOutOfRangeDisables)
{
    EXPECT_EQ(deinterlaceModes().size(), 6u);
    // Mode 0 has no GStreamer method. Indexes past the six entries and negative indexes also have
    // none.
    EXPECT_EQ(deinterlaceMode(0).gstMethod, nullptr);
    EXPECT_STREQ(deinterlaceMode(3).gstMethod, "greedyh");
    EXPECT_STREQ(deinterlaceMode(5).name, "FFDSHOW逐行信号");
    EXPECT_EQ(deinterlaceMode(6).gstMethod, nullptr);
    EXPECT_EQ(deinterlaceMode(-2).gstMethod, nullptr);
}

TEST(VideoPorts, PortsFindTheirInputByTheDriversNames)
{
    // Input names as different drivers report them. Case holds a reference to these lists, so they
    // must outlive the table.
    const QStringList bttv {"Television", "Composite1", "S-Video", "Composite3"};
    const QStringList saa7134 {"Composite1", "Composite2", "Composite3", "Composite4", "S-Video"};
    const QStringList webcam {"Camera 1"};
    const QStringList unnamed {"Input 0", "Input 1", "Input 2"};
    struct Case {
        std::span<const VideoPort> ports;
        int port;
        const QStringList& names;
        std::optional<int> input;
    };
    const Case table[] = {
        {vtPorts(), 0, bttv, 1},
        {vtPorts(), 1, bttv, 3},
        {vtPorts(), 2, bttv, 2},
        {sdk3000Ports(), 3, saa7134, 3},
        {sdk3000Ports(), 4, saa7134, 4},
        {sdk3000Ports(), 3, bttv, std::nullopt},  // no fourth composite input
        {vtPorts(), 0, webcam, 0},
        {vtPorts(), 1, webcam, std::nullopt},
        {vtPorts(), 2, unnamed, 2},
        {vtPorts(), 3, unnamed, std::nullopt},
    };
    for (const Case& c : table)
        EXPECT_EQ(inputForPort(c.ports, c.port, c.names), c.input) << c.port << " " << c.names.join(',').toStdString();
}

TEST(PictureControl, ValuesAreClampedToTheDevicesRangeAndStep)
{
    const ControlRange brightness {128, 0, 255, 128, 1};
    EXPECT_EQ(brightness.clamp(300), 255);
    EXPECT_EQ(brightness.clamp(-5), 0);
    EXPECT_EQ(brightness.clamp(77), 77);
    // Values snap to the grid that starts at the minimum and moves by the step. 0 lies between -2
    // and 2 and goes up to 2, -3 is nearest -2, and 9 goes to 10.
    const ControlRange stepped {0, -10, 10, 0, 4};  // -10, -6, -2, 2, 6, 10
    EXPECT_EQ(stepped.clamp(0), 2);
    EXPECT_EQ(stepped.clamp(-3), -2);
    EXPECT_EQ(stepped.clamp(9), 10);
    EXPECT_EQ(stepped.clamp(100), 10);
    // The maximum 9 is off the grid, so 9 goes to 8, the highest step not above it.
    const ControlRange odd {0, 0, 9, 0, 4};  // 0, 4, 8
    EXPECT_EQ(odd.clamp(9), 8);

    const ControlRange sharpness {0, 0, 15, 0, 1};
    // The stored 0 to 40 sharpness scales onto the device's 0 to 15. 20 gives 20*15/40 = 7.5,
    // expected as 8, and 99 is clamped to 15.
    EXPECT_EQ(vtSharpnessToDevice(0, sharpness), 0);
    EXPECT_EQ(vtSharpnessToDevice(40, sharpness), 15);
    EXPECT_EQ(vtSharpnessToDevice(20, sharpness), 8);
    EXPECT_EQ(vtSharpnessToDevice(99, sharpness), 15);
}

}  // namespace
}  // namespace rezori
