/*
 * Checks the video keys against the shipped data/config.xml and round-trips the sdk3000 overlay
 * settings through a TSystemParams document. The new-station tests read the source-tree config
 * file named by REZORI_SOURCE_DATA_DIR, so they fail as soon as that file and the keys' defaults
 * drift apart. The overlay tests work on a document loaded from bytes, and on the span markup
 * built from one VideoOverlay.
 */
#include "capture/VideoKeys.h"
#include "capture/OverlaySettings.h"
#include "capture/still/ImageCut.h"
#include "core/text/GbkCodec.h"

#include <gtest/gtest.h>

namespace rezori {
namespace {

// A new station's stills are cut from its test source's whole frame, so its
// captures log no cut outside the frame.
TEST(NewStationConfig, CutsStillsWithinTheTestSourceFrame)
{
    TSystemParams params(QStringLiteral(REZORI_SOURCE_DATA_DIR "/config.xml"));
    // The frame is the stored Vt image size, so the cut is checked against the same numbers the
    // station captures at.
    const QSize frame(readInteger(params, keys::VtImageWidth), readInteger(params, keys::VtImageHeight));
    const FittedCut cut = fitCutToFrame(storedImageCut(params), frame);
    // clamped would mean the stored cut reached past the frame and was trimmed; here it must fit
    // as stored and cover the whole frame from the origin.
    EXPECT_FALSE(cut.clamped);
    EXPECT_EQ(cut.rect, QRect(QPoint(0, 0), frame));
}

// A new station starts with every video key at its default, except the
// video source, which is the test source.
TEST(NewStationConfig, HoldsEveryVideoKeyWithItsDefault)
{
    TSystemParams params(QStringLiteral(REZORI_SOURCE_DATA_DIR "/config.xml"));
    for (const ConfigKey& key : keys::videoKeys()) {
        const QString section = QString::fromUtf8(key.section);
        const QString attribute = QString::fromUtf8(key.attribute);
        // The first entry of videoKeys() is taken as the video source and is matched by address,
        // which only works while videoKeys() returns the same storage on every call.
        const QString expected = &key == &keys::videoKeys()[0] ? QString::fromLatin1(keys::kTestSourceDevice)
                                                               : QString::fromUtf8(key.defaultText);
        // The "<absent>" fallback makes a missing attribute fail the comparison instead of
        // matching an empty default.
        EXPECT_EQ(params.ReadString(section, attribute, QStringLiteral("<absent>")), expected)
            << key.section << " " << key.attribute;
    }
}

TEST(OverlaySettings, RoundTripSharesTransparencyAndCutsLongFaceNames)
{
    TSystemParams params;
    // An empty root means every overlay field read next comes from its default.
    params.LoadFromBytes("<config/>", QStringLiteral("config.xml"));
    Sdk3000Overlays overlays = readSdk3000Overlays(params);
    EXPECT_EQ(overlays.text.faceName, QStringLiteral("宋体"));
    EXPECT_EQ(overlays.text.background, 0xFFFFFFu);
    EXPECT_EQ(overlays.clock.textColor, 0x000000u);

    overlays.text.show = true;
    overlays.text.text = QStringLiteral("超声科 B超室");
    overlays.text.transparent = true;
    overlays.text.textColor = 0x0000FF;
    // 18 characters at 2 GBK bytes each make 36 bytes; the reread name is cut to 30 bytes, the
    // first 15 characters, as the startsWith check below confirms.
    overlays.text.faceName = QStringLiteral("一二三四五六七八九十一二三四五六七八");  // 36 GBK bytes
    overlays.clock.position = QPoint(12, 500);
    overlays.clock.transparent = false;
    writeSdk3000Overlays(params, overlays);

    // The colour is stored by name, so 0x0000FF is written as clRed rather than as a number.
    EXPECT_EQ(params.ReadString(QStringLiteral("/config/sdk3000"), QStringLiteral("OsdText_TextColor"), {}),
        QStringLiteral("clRed"));
    const Sdk3000Overlays read = readSdk3000Overlays(params);
    EXPECT_EQ(read.text.text, overlays.text.text);
    EXPECT_TRUE(read.text.show);
    // The clock was set opaque but reads back transparent, taking the text overlay's true.
    EXPECT_TRUE(read.clock.transparent);  // one shared value
    EXPECT_EQ(read.clock.position, QPoint(12, 500));
    EXPECT_EQ(encodeGbk(read.text.faceName).size(), 30);
    EXPECT_TRUE(overlays.text.faceName.startsWith(read.text.faceName));

    // A colour text that means nothing keeps the default.
    params.WriteString(QStringLiteral("/config/sdk3000"), QStringLiteral("OsdD_BkColor"), QStringLiteral("粉色"));
    EXPECT_EQ(readSdk3000Overlays(params).clock.background, 0xFFFFFFu);
}

TEST(OverlaySettings, MarkupEscapesTheTextAndLeavesOutATransparentBackground)
{
    VideoOverlay overlay;
    overlay.weight = 700;
    overlay.italic = true;
    overlay.background = 0x00FF00;
    // The text holds each of <, >, & and a double quote, so every escape is checked; weight and
    // italic come out as their own attributes, and the default face and foreground fill the rest.
    const QString markup = overlayMarkup(overlay, QStringLiteral("a<b>&\"c\""));
    EXPECT_EQ(markup,
        QStringLiteral("<span font_desc=\"宋体 12px\" weight=\"700\" foreground=\"#000000\" background=\"#00ff00\" "
                       "style=\"italic\">a&lt;b&gt;&amp;&quot;c&quot;</span>"));
    overlay.transparent = true;
    // With transparent set, the background attribute is left out altogether rather than written
    // with some colour.
    EXPECT_FALSE(overlayMarkup(overlay, QStringLiteral("x")).contains(QStringLiteral("background")));
}

}  // namespace
}  // namespace rezori
