/*
 * Drives the per-card video settings objects and the shared PictureSettings over a
 * CaptureDeviceLayer whose device is a FakeVideoDevice. Each test writes config.xml into its own
 * temporary station folder, starts live capture for one CardKind, calls the settings object, then
 * checks three places: the fake card's state, the layer's panelSizeChanged signal and the keys
 * stored on disk. Together they pin which choices are stored at once, which only on save or
 * confirm, and which stay only on the card.
 */
#include "FakeVideoDevice.h"
#include "TestFiles.h"
#include "capture/CaptureDeviceLayer.h"
#include "capture/DeinterlaceMode.h"
#include "capture/VideoKeys.h"
#include "capture/settings/Dgc133VideoSettings.h"
#include "capture/settings/DshowVideoSettings.h"
#include "capture/settings/PictureSettings.h"
#include "capture/settings/Sdk3000VideoSettings.h"
#include "capture/settings/Vt133VideoSettings.h"
#include "capture/settings/VtVideoSettings.h"
#include "core/Error.h"
#include "core/config/CoreKeys.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <linux/videodev2.h>

namespace rezori {
namespace {

using test::FakeVideoDevice;

// The card list the layer and the Sdk3000 and DirectShow settings all see; the device paths are
// what choosing a DirectShow device puts in the card's request.
const QList<CaptureDeviceEntry> kTwoCards {
    {QStringLiteral("/dev/video0"), QStringLiteral("BT878 video")},
    {QStringLiteral("/dev/video2"), QStringLiteral("SAA7134")},
};

// A live layer over a fake card on a station folder of its own; stored()
// reads a key back from config.xml on disk.
class VideoSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test starts from an empty config on disk, so stored() sees only what the code under
        // test wrote; /dev/video0 is a device the fake opens.
        test::writeFile(configPath(), "<config/>");
        params_.LoadFromFile(configPath());
        writeString(params_, keys::VideoDevice, QStringLiteral("/dev/video0"));
    }

    QString configPath() const { return station_->filePath(QStringLiteral("config.xml")); }

    CaptureDeviceLayer& start(CardKind kind)
    {
        // The card kind goes into params_ before the layer is built, since the layer is built over
        // params_.
        writeInteger(params_, keys::CardKind, int(kind));
        // Calling start again replaces layer_, which brings a new FakeVideoDevice with it.
        layer_ = std::make_unique<CaptureDeviceLayer>(
            params_, station_->path() + QLatin1Char('/'),
            [this] {
                auto device = std::make_unique<FakeVideoDevice>();
                // device_ is reset each time the layer calls this factory, so it always points at
                // the newest fake.
                device_ = device.get();
                // Opening /dev/video9 fails on this fake, which the closed-device test relies on.
                device_->missingDevice = QStringLiteral("/dev/video9");
                return device;
            },
            [] { return kTwoCards; });
        layer_->startLive();
        return *layer_;
    }

    QString stored(const ConfigKey& key) const
    {
        // A fresh TSystemParams over the file sees only values saved to disk, not ones held in
        // params_ alone.
        TSystemParams onDisk(configPath());
        return readString(onDisk, key);
    }

    // at() throws if the fake has no such control, so this only suits controls the fake provides.
    int current(PictureProperty property) const { return device_->controls.at(property).current; }

    // Deleting this folder makes config.xml unwritable, which the unwritable-file test uses.
    std::unique_ptr<QTemporaryDir> station_ = std::make_unique<QTemporaryDir>();
    TSystemParams params_;
    FakeVideoDevice* device_ = nullptr;
    // Declared last, the layer is destroyed first, before the params_ it was built over.
    std::unique_ptr<CaptureDeviceLayer> layer_;
};

TEST_F(VideoSettingsTest, VtPortIsStoredAtOnceAndTheWindowsChoicesStayOnTheCard)
{
    CaptureDeviceLayer& layer = start(CardKind::Vt);
    VtVideoSettings vt(layer);
    ASSERT_TRUE(vt.isDeviceOpen());
    EXPECT_EQ(vt.port(), 0);

    // A brightness past the card's range is clamped; set returns the value the card kept, 255.
    EXPECT_EQ(vt.picture().set(PictureProperty::Brightness, 300), 255);
    vt.chooseStandard(1);
    EXPECT_EQ(device_->standard, V4L2_STD_NTSC_M);
    QSignalSpy panelSizes(&layer, &CaptureDeviceLayer::panelSizeChanged);
    vt.chooseSize(QStringLiteral("640 X 480"));
    EXPECT_EQ(device_->request().frameSize, QSize(640, 480));
    ASSERT_EQ(panelSizes.size(), 1);
    // The signalled panel size for the 640 X 480 frame is 641x481, not the frame size itself.
    EXPECT_EQ(panelSizes.last().first().toSize(), QSize(641, 481));
    vt.setStretches(false);

    const int opens = device_->opens;
    // Choosing a port reopens the card once and stores the port at once, unlike the other choices
    // made above.
    vt.choosePort(2);
    EXPECT_EQ(device_->opens, opens + 1);
    EXPECT_EQ(device_->input, 1);  // "S-Video" of Composite1, S-Video, Composite3
    EXPECT_EQ(vt.port(), 2);
    EXPECT_EQ(stored(keys::VtInputPort), QStringLiteral("2"));
    // Unsaved choices are back on the reopened card, and still unsaved.
    EXPECT_EQ(current(PictureProperty::Brightness), 255);
    EXPECT_EQ(device_->standard, V4L2_STD_NTSC_M);
    EXPECT_EQ(device_->request().frameSize, QSize(640, 480));
    EXPECT_EQ(panelSizes.last().first().toSize(), QSize(641, 481));
    EXPECT_FALSE(layer.stretchesPicture());
    // On disk, brightness and image width still hold their earlier stored 128 and 768.
    EXPECT_EQ(stored(keys::VtBrightness), QStringLiteral("128"));
    EXPECT_EQ(stored(keys::VtImageWidth), QStringLiteral("768"));
}

TEST_F(VideoSettingsTest, VtSaveStoresWhatTheCardHoldsAndTheWindowsChoices)
{
    VtVideoSettings vt(start(CardKind::Vt));
    vt.chooseStandard(7);
    vt.picture().set(PictureProperty::Contrast, -4);
    vt.picture().set(PictureProperty::Hue, 200);
    vt.setRecordsMpeg4(true);
    vt.setStretches(false);
    vt.setSharpness(20);
    // save stores what the card holds, not what was asked: contrast -4 was clamped to 0 and hue
    // 200 to 127.
    vt.save();
    EXPECT_EQ(stored(keys::VtStandard), QStringLiteral("7"));
    EXPECT_EQ(stored(keys::VtBrightness), QStringLiteral("128"));
    EXPECT_EQ(stored(keys::VtContrast), QStringLiteral("0"));
    EXPECT_EQ(stored(keys::VtHue), QStringLiteral("127"));
    EXPECT_EQ(stored(keys::VtSaturation), QStringLiteral("127"));  // 128 stored, clamped at opening
    EXPECT_EQ(stored(keys::VtRecordMpeg4), QStringLiteral("True"));
    EXPECT_EQ(stored(keys::VtScaleToScreen), QStringLiteral("False"));
    EXPECT_EQ(stored(keys::VtSharpness), QStringLiteral("20"));
}

TEST_F(VideoSettingsTest, VtSizeStoresItsEntryAndAnyOtherAs720x576)
{
    struct Case {
        QSize storedBefore;
        const char* chosen;  // nullptr: the window's first text
        const char* shown;
        QSize storedAfter;
    };
    // A size the window does not list is shown as stored but saved as 720x576, as the first case
    // shows for 800x600; listed sizes are saved as they stand.
    const Case cases[] = {
        {{800, 600}, nullptr, "800 X 600", {720, 576}},
        {{768, 576}, nullptr, "768 X 576", {768, 576}},
        {{768, 576}, "320 X 240", "320 X 240", {320, 240}},
        {{768, 576}, "720 X 576", "720 X 576", {720, 576}},
    };
    for (const Case& c : cases) {
        writeInteger(params_, keys::VtImageWidth, c.storedBefore.width());
        writeInteger(params_, keys::VtImageHeight, c.storedBefore.height());
        // Each case starts a new layer so the stored size is read afresh.
        VtVideoSettings vt(start(CardKind::Vt));
        if (c.chosen)
            vt.chooseSize(QString::fromLatin1(c.chosen));
        EXPECT_EQ(vt.sizeText(), QString::fromLatin1(c.shown));
        vt.save();
        EXPECT_EQ(QSize(stored(keys::VtImageWidth).toInt(), stored(keys::VtImageHeight).toInt()), c.storedAfter)
            << c.shown;
    }
}

TEST_F(VideoSettingsTest, VtSharpnessRunsFrom0To40OntoTheCardsRange)
{
    VtVideoSettings vt(start(CardKind::Vt));
    // Each tuple is the asked value, the kept value in 0..40 and the card's value: 41 keeps 40 and
    // sets 15 on the card, 20 sets 8, -1 keeps and sets 0.
    const std::tuple<int, int, int> cases[] = {{41, 40, 15}, {-1, 0, 0}, {20, 20, 8}};
    for (const auto& [asked, kept, onCard] : cases) {
        vt.setSharpness(asked);
        EXPECT_EQ(vt.sharpness(), kept);
        EXPECT_EQ(current(PictureProperty::Sharpness), onCard) << asked;
    }
}

TEST_F(VideoSettingsTest, VtDefaultsAreTheCardsOwnAndStoreThePortItShows)
{
    CaptureDeviceLayer& layer = start(CardKind::Vt);
    VtVideoSettings vt(layer);
    layer.reapply(1);  // the status bar's "AV2", not stored
    vt.picture().set(PictureProperty::Contrast, 100);
    vt.picture().set(PictureProperty::Hue, -50);
    // restoreDefaults sets the card's own defaults and stores the port now applied, 1, though
    // reapply itself stored nothing.
    vt.restoreDefaults();
    EXPECT_EQ(current(PictureProperty::Contrast), 64);
    EXPECT_EQ(current(PictureProperty::Hue), 0);
    EXPECT_EQ(stored(keys::VtInputPort), QStringLiteral("1"));
}

TEST_F(VideoSettingsTest, VtInterlacedDisplayIsStoredAtOnceAndReopensTheCard)
{
    VtVideoSettings vt(start(CardKind::Vt));
    // Interlacing is stored on the spot and switches the card's request between kVtInterlacedMode
    // and kVtProgressiveMode.
    vt.setInterlaced(true);
    EXPECT_EQ(stored(keys::VtInterlacedDisplay), QStringLiteral("True"));
    EXPECT_EQ(device_->request().deinterlace, kVtInterlacedMode);
    vt.setInterlaced(false);
    EXPECT_EQ(device_->request().deinterlace, kVtProgressiveMode);
}

TEST_F(VideoSettingsTest, WithTheDeviceClosedOnlyStoredValuesAreShownAndKept)
{
    // Pointing at /dev/video9, which the fake cannot open, leaves the device closed while the
    // stored port still shows.
    writeString(params_, keys::VideoDevice, QStringLiteral("/dev/video9"));
    writeInteger(params_, keys::VtInputPort, 2);
    VtVideoSettings vt(start(CardKind::Vt));
    EXPECT_FALSE(vt.isDeviceOpen());
    EXPECT_EQ(vt.port(), 2);
    EXPECT_FALSE(vt.picture().range(PictureProperty::Brightness));
    // With no open card, range and set give empty results rather than a value.
    EXPECT_FALSE(vt.picture().set(PictureProperty::Brightness, 10));
    vt.restoreDefaults();
    vt.setRecordsMpeg4(true);
    vt.save();
    EXPECT_EQ(stored(keys::VtRecordMpeg4), QStringLiteral("True"));
    // Save on a closed card writes no picture value, so the brightness attribute under
    // /config/video stays absent.
    TSystemParams onDisk(configPath());
    EXPECT_EQ(
        onDisk.ReadString(QStringLiteral("/config/video"), QStringLiteral("VideoBrightNess"), QStringLiteral("-")),
        QStringLiteral("-"));
}

TEST_F(VideoSettingsTest, AConfigFileThatCannotBeWrittenIsReported)
{
    CaptureDeviceLayer& layer = start(CardKind::Vt);
    VtVideoSettings vt(layer);
    Dgc133VideoSettings dgc133(layer);
    DshowVideoSettings dshow(layer, [] { return kTwoCards; });
    // Deleting the station folder makes every store below fail to write config.xml.
    station_.reset();
    // Each store is paired with a label used only in the failure messages.
    const std::pair<const char*, std::function<void()>> stores[] = {
        {"保存", [&] { vt.save(); }},
        {"隔行显示", [&] { vt.setInterlaced(true); }},
        {"日志", [&] { dgc133.setLogsStills(true); }},
        {"确定", [&] { dshow.confirm(QStringLiteral("800")); }},
    };
    for (const auto& [name, store] : stores) {
        try {
            store();
            ADD_FAILURE() << name << " saved nowhere without a word";
        } catch (const Error& e) {
            EXPECT_EQ(e.code(), ErrorCode::FileUnwritable) << name;
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("无法保存配置文件"))) << name;
        }
    }
    // The interlace choice stays in the in-memory params although writing it to disk failed.
    EXPECT_TRUE(readBool(params_, keys::VtInterlacedDisplay));
}

TEST_F(VideoSettingsTest, Sdk3000StoresPortStandardAndSizeAtOnce)
{
    // Automatic standard is off at start, so a chosen standard goes onto the card at once.
    writeBool(params_, keys::Sdk3000AutoStandard, false);
    CaptureDeviceLayer& layer = start(CardKind::Sdk3000);
    Sdk3000VideoSettings sdk(layer, [] { return kTwoCards; });
    EXPECT_EQ(sdk.cardCountText(), QStringLiteral("共检测到 2"));
    EXPECT_EQ(sdk.cards(), QStringList({QStringLiteral("BT878 video"), QStringLiteral("SAA7134")}));

    sdk.choosePort(4);
    EXPECT_EQ(stored(keys::Sdk3000InputPort), QStringLiteral("4"));
    // Port 4 is stored as 4 but lands on card input 1.
    EXPECT_EQ(device_->input, 1);

    sdk.chooseStandard(QStringLiteral("PAL_B"));
    EXPECT_EQ(device_->standard, V4L2_STD_PAL_B);
    sdk.chooseStandard(QStringLiteral("PAL_D"));  // not in the card's list
    EXPECT_EQ(stored(keys::Sdk3000Standard), QStringLiteral("PAL_B"));

    // While the card chooses its standard itself, a chosen standard is only stored; turning that
    // off applies the stored one to the card.
    sdk.setChoosesStandardItself(true);
    sdk.chooseStandard(QStringLiteral("NTSC_M"));
    EXPECT_EQ(stored(keys::Sdk3000Standard), QStringLiteral("NTSC_M"));
    EXPECT_EQ(device_->standard, V4L2_STD_PAL_B);
    sdk.setChoosesStandardItself(false);
    EXPECT_EQ(stored(keys::Sdk3000AutoStandard), QStringLiteral("False"));
    EXPECT_EQ(device_->standard, V4L2_STD_NTSC_M);

    sdk.chooseSize(QStringLiteral("704 * 576"));
    EXPECT_EQ(stored(keys::Sdk3000VideoSize), QStringLiteral("704 * 576"));
    // The stored size reaches the card only on reapply; until then the request keeps 720x576.
    EXPECT_EQ(device_->request().frameSize, QSize(720, 576));
    layer.reapply();
    EXPECT_EQ(device_->request().frameSize, QSize(704, 576));
}

TEST_F(VideoSettingsTest, Sdk3000DefaultsAreClampedToTheCard)
{
    start(CardKind::Sdk3000);
    // The fake's hue control is replaced before the settings object is built, so restoring clamps
    // the hue default into this control's range, giving 10.
    device_->controls[PictureProperty::Hue] = {40, 10, 127, 64, 1};
    Sdk3000VideoSettings sdk(*layer_, [] { return kTwoCards; });
    sdk.restorePictureDefaults();
    EXPECT_EQ(current(PictureProperty::Brightness), 128);
    EXPECT_EQ(current(PictureProperty::Contrast), 68);
    EXPECT_EQ(current(PictureProperty::Saturation), 64);
    EXPECT_EQ(current(PictureProperty::Hue), 10);
    EXPECT_EQ(current(PictureProperty::Sharpness), 0);

    device_->controls[PictureProperty::Sharpness] = {0, -10, 10, 0, 1};
    sdk.restorePictureDefaults();
    // With a sharpness range that reaches below zero, the restored sharpness comes out as -5.
    EXPECT_EQ(current(PictureProperty::Sharpness), -5);
}

TEST_F(VideoSettingsTest, Sdk3000ConfirmStoresFrameRateAndOverlaysAndReconnects)
{
    Sdk3000VideoSettings sdk(start(CardKind::Sdk3000), [] { return kTwoCards; });
    EXPECT_EQ(sdk.compressors().value(0), QStringLiteral("XviD MPEG-4 Codec"));
    Sdk3000Overlays overlays = sdk.overlays();
    overlays.text.show = true;
    overlays.text.text = QStringLiteral("B超室");
    overlays.clock.show = true;
    const int opens = device_->opens;
    // confirm stores the frame rate and overlays, then reopens the card once so the new request
    // carries both.
    sdk.confirm(15, overlays);
    EXPECT_EQ(stored(keys::Sdk3000FrameRate), QStringLiteral("15"));
    TSystemParams onDisk(configPath());
    EXPECT_EQ(readSdk3000Overlays(onDisk).text.text, QStringLiteral("B超室"));
    EXPECT_EQ(device_->opens, opens + 1);
    EXPECT_EQ(device_->request().framesPerSecond, 15);
    ASSERT_TRUE(device_->request().textOverlay);
    EXPECT_EQ(device_->request().textOverlay->text, QStringLiteral("B超室"));
    EXPECT_TRUE(device_->request().clockOverlay);
}

TEST_F(VideoSettingsTest, DshowListsActAtOnceAndConfirmStoresThem)
{
    writeString(params_, keys::VideoDevice, QString());
    CaptureDeviceLayer& layer = start(CardKind::DirectShow);
    DshowVideoSettings dshow(layer, [] { return kTwoCards; });
    EXPECT_EQ(dshow.devices(), QStringList({QStringLiteral("BT878 video"), QStringLiteral("SAA7134")}));
    EXPECT_EQ(dshow.sizes(), QStringList({"768 X 576", "720 X 576", "640 X 480"}));
    EXPECT_EQ(dshow.captureDelayText(), QStringLiteral("800"));

    // Device, input, standard and size act on the card at once but are stored only at confirm, so
    // the input index on disk is still 0.
    dshow.chooseDevice(1);
    EXPECT_EQ(device_->request().device, QStringLiteral("/dev/video2"));
    dshow.chooseInput(2);
    dshow.chooseStandard(1);
    dshow.chooseSize(2);
    EXPECT_EQ(device_->input, 2);
    EXPECT_EQ(device_->standard, V4L2_STD_NTSC);
    EXPECT_EQ(device_->request().frameSize, QSize(640, 480));
    EXPECT_EQ(dshow.inputIndex(), 2);
    EXPECT_EQ(dshow.standardIndex(), 1);
    EXPECT_EQ(stored(keys::DshowInputIndex), QStringLiteral("0"));

    dshow.chooseCompressor(4);
    dshow.chooseDeinterlacing(3);
    dshow.chooseAspect(1);
    QSignalSpy panelSizes(&layer, &CaptureDeviceLayer::panelSizeChanged);
    // The delay text is trimmed before it is stored as 500.
    dshow.confirm(QStringLiteral(" 500 "));
    const std::pair<const ConfigKey&, const char*> expected[] = {
        {keys::DshowSourceIndex, "1"},
        {keys::DshowInputIndex, "2"},
        {keys::DshowStandardIndex, "1"},
        {keys::DshowSizeIndex, "2"},
        {keys::DshowCompressorIndex, "4"},
        {keys::DshowDeinterlacing, "3"},
        {keys::CaptureDelay, "500"},
        {keys::VideoPanelAspect, "1"},
    };
    for (const auto& [key, value] : expected)
        EXPECT_EQ(stored(key), QString::fromLatin1(value)) << key.attribute;
    EXPECT_EQ(device_->request().deinterlace, 3);
    EXPECT_EQ(device_->input, 2);
    ASSERT_EQ(panelSizes.size(), 1);
    // Aspect 1 turns the 640x480 frame into a 640x360 panel, signalled once.
    EXPECT_EQ(panelSizes.first().first().toSize(), QSize(640, 360));
}

TEST_F(VideoSettingsTest, DshowRefusesADelayThatIsNoWholeNumberAndStoresNothing)
{
    DshowVideoSettings dshow(start(CardKind::DirectShow), [] { return kTwoCards; });
    dshow.chooseInput(2);
    // An empty, a non-numeric, a negative and a fractional delay are each refused with
    // InvalidArgument.
    for (const char* delay : {"", "abc", "-1", "2.5"}) {
        try {
            dshow.confirm(QString::fromLatin1(delay));
            ADD_FAILURE() << "accepted " << delay;
        } catch (const Error& e) {
            EXPECT_EQ(e.code(), ErrorCode::InvalidArgument);
        }
    }
    // A refused confirm stores nothing, not even the input chosen before it, in params_ either.
    EXPECT_EQ(readInteger(params_, keys::DshowInputIndex), 0);
}

TEST_F(VideoSettingsTest, Dgc133AndVt133StoreTheirChoicesAtOnce)
{
    CaptureDeviceLayer& layer = start(CardKind::Dgc133);
    Dgc133VideoSettings dgc133(layer);
    EXPECT_TRUE(dgc133.usesCardStill());
    dgc133.setUsesCardStill(false);
    dgc133.setLogsStills(true);
    EXPECT_EQ(stored(keys::Dgc133UseLibraryStill), QStringLiteral("False"));
    EXPECT_EQ(stored(keys::Dgc133CaptureLog), QStringLiteral("True"));

    QSignalSpy panelSizes(&layer, &CaptureDeviceLayer::panelSizeChanged);
    // Aspect 2 is stored at once and turns the 640x480 frame into a 640x400 panel.
    dgc133.storePanelAspect(2);
    EXPECT_EQ(stored(keys::VideoPanelAspect), QStringLiteral("2"));
    ASSERT_EQ(panelSizes.size(), 1);
    EXPECT_EQ(panelSizes.first().first().toSize(), QSize(640, 400));

    const int opens = device_->opens;
    // resetCard reopens the card exactly once.
    dgc133.resetCard();
    EXPECT_EQ(device_->opens, opens + 1);

    // Starting again replaces the layer; the panel aspect stored from the Dgc133 window is the one
    // Vt133 shows.
    Vt133VideoSettings vt133(start(CardKind::Vt133));
    EXPECT_EQ(vt133.panelAspect(), 2);
    vt133.chooseRecordSize(1);
    EXPECT_EQ(stored(keys::Vt133RecordType), QStringLiteral("1"));
}

TEST_F(VideoSettingsTest, PictureValuesTheDeviceLacksAreNeitherShownNorSet)
{
    // This fake has no gamma or gain control, so range, set and restoreDefault give empty results
    // for them, and brightness reports no automatic mode.
    PictureSettings picture(start(CardKind::Ok));
    EXPECT_FALSE(picture.range(PictureProperty::Gamma));
    EXPECT_FALSE(picture.set(PictureProperty::Gamma, 3));
    EXPECT_FALSE(picture.restoreDefault(PictureProperty::Gain));
    EXPECT_FALSE(picture.isAutomatic(PictureProperty::Brightness));
    picture.set(PictureProperty::Saturation, 5);
    // restoreDefault returns the card's own saturation default, 64, and sets it on the card.
    EXPECT_EQ(picture.restoreDefault(PictureProperty::Saturation), 64);
    EXPECT_EQ(current(PictureProperty::Saturation), 64);
}

}  // namespace
}  // namespace rezori
