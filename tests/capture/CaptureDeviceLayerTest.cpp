/*
 * Tests CaptureDeviceLayer over a FakeVideoDevice and a fixed list of capture devices. The fixture
 * writes an empty config.xml into a temporary station folder, loads it into TSystemParams and sets
 * /dev/video0 as the video device. start() then writes the card kind, builds the layer with a
 * factory for the fake and a provider for the device list, and calls startLive(). Tests write
 * card-specific keys before start() and call reapply() after changing keys. The cases check how
 * stored values reach the device, fault states with their Chinese messages, unplugging, frame
 * grabbing with freezing and staleness, full screen on double click, demo pictures, and storing
 * the card kind for the next start.
 */
#include "capture/CaptureDeviceLayer.h"
#include "FakeVideoDevice.h"
#include "TestFiles.h"
#include "capture/VideoKeys.h"
#include "core/config/CoreKeys.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <linux/videodev2.h>
#include <thread>

namespace rezori {
namespace {

using test::FakeVideoDevice;

// Two devices let the DirectShow source index select by position; index 1 picks /dev/video2.
const QList<CaptureDeviceEntry> kTwoCards {
    {QStringLiteral("/dev/video0"), QStringLiteral("BT878 video")},
    {QStringLiteral("/dev/video2"), QStringLiteral("SAA7134")},
};

// A layer over a fake device on a station folder of its own; each test
// writes the keys it needs before start().
class CaptureDeviceLayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The config file has to exist before LoadFromFile reads it, and later key writes go to
        // it.
        test::writeFile(station_.filePath(QStringLiteral("config.xml")), "<config/>");
        params_.LoadFromFile(station_.filePath(QStringLiteral("config.xml")));
        writeString(params_, keys::VideoDevice, QStringLiteral("/dev/video0"));
    }

    // Each call replaces the previous layer, so a test may call start() several times with
    // different kinds.
    CaptureDeviceLayer& start(CardKind kind, QList<CaptureDeviceEntry> devices = kTwoCards)
    {
        writeInteger(params_, keys::CardKind, int(kind));
        layer_ = std::make_unique<CaptureDeviceLayer>(
            params_, station_.path() + QLatin1Char('/'),
            [this] {
                auto device = std::make_unique<FakeVideoDevice>();
                // device_ is a non-owning pointer to the fake handed to the layer, so tests can
                // drive and inspect it after start().
                device_ = device.get();
                // The fake reports /dev/video9 as missing, which the fault test relies on.
                device_->missingDevice = QStringLiteral("/dev/video9");
                return device;
            },
            [devices] { return devices; });
        layer_->startLive();
        return *layer_;
    }

    QTemporaryDir station_;
    TSystemParams params_;
    FakeVideoDevice* device_ = nullptr;
    std::unique_ptr<CaptureDeviceLayer> layer_;
};

TEST_F(CaptureDeviceLayerTest, VtCardAppliesItsStoredValuesClampedToTheDevice)
{
    // Several values lie outside the fake's ranges: brightness 300 comes out as 255, contrast 128
    // as 127 and sharpness 40 as 15, while hue -20 is applied as stored.
    writeInteger(params_, keys::VtInputPort, 2);
    writeInteger(params_, keys::VtStandard, 4);
    writeInteger(params_, keys::VtBrightness, 300);
    writeInteger(params_, keys::VtContrast, 128);
    writeInteger(params_, keys::VtHue, -20);
    writeInteger(params_, keys::VtSharpness, 40);
    writeBool(params_, keys::VtInterlacedDisplay, true);
    CaptureDeviceLayer& layer = start(CardKind::Vt);

    // State 1 is the live state; the message is printed if it was not reached.
    ASSERT_EQ(layer.state(), 1) << layer.message().toStdString();
    EXPECT_EQ(device_->request().frameSize, QSize(768, 576));
    // Interlaced display is switched on in the settings, yet the VT card asks the device for no
    // deinterlacing.
    EXPECT_EQ(device_->request().deinterlace, 0);
    EXPECT_EQ(device_->input, 1);  // "S-Video" of Composite1, S-Video, Composite3
    EXPECT_EQ(device_->standard, V4L2_STD_PAL_B);
    EXPECT_EQ(device_->controls[PictureProperty::Brightness].current, 255);
    EXPECT_EQ(device_->controls[PictureProperty::Contrast].current, 127);
    EXPECT_EQ(device_->controls[PictureProperty::Hue].current, -20);
    EXPECT_EQ(device_->controls[PictureProperty::Sharpness].current, 15);

    // A port button re-applies everything with its port, without storing it.
    QSignalSpy panelSizes(&layer, &CaptureDeviceLayer::panelSizeChanged);
    layer.reapply(0);
    EXPECT_EQ(device_->input, 0);
    EXPECT_EQ(readInteger(params_, keys::VtInputPort), 2);
    ASSERT_EQ(panelSizes.size(), 1);
    // The panel size reported is one pixel larger each way than the 768×576 frame.
    EXPECT_EQ(panelSizes.first().first().toSize(), QSize(769, 577));
}

TEST_F(CaptureDeviceLayerTest, Sdk3000SendsNoStandardWhenTheCardChoosesIt)
{
    // The size is stored as text, "704 * 576", and is parsed into a 704×576 request; input port 4
    // becomes device input 1.
    writeString(params_, keys::Sdk3000VideoSize, QStringLiteral("704 * 576"));
    writeString(params_, keys::Sdk3000Standard, QStringLiteral("PAL_B"));
    writeInteger(params_, keys::Sdk3000InputPort, 4);
    writeInteger(params_, keys::Sdk3000FrameRate, 15);
    writeBool(params_, keys::Sdk3000AutoStandard, true);
    start(CardKind::Sdk3000);
    EXPECT_EQ(device_->request().frameSize, QSize(704, 576));
    EXPECT_EQ(device_->request().framesPerSecond, 15);
    EXPECT_EQ(device_->input, 1);
    // With automatic standard on, no standard is sent to the device.
    EXPECT_FALSE(device_->standard);

    writeBool(params_, keys::Sdk3000AutoStandard, false);
    // reapply() reads the keys again, so the stored PAL_B now reaches the device.
    layer_->reapply();
    EXPECT_EQ(device_->standard, V4L2_STD_PAL_B);

    // A name outside the list leaves the standard the card had.
    writeString(params_, keys::Sdk3000Standard, QStringLiteral("PAL_D"));
    device_->standard = V4L2_STD_NTSC;
    layer_->reapply();
    EXPECT_EQ(device_->standard, V4L2_STD_NTSC);
}

TEST_F(CaptureDeviceLayerTest, DshowIndexesChooseDeviceInputStandardAndSize)
{
    // The device path is cleared so the DirectShow source index alone chooses the device; standard
    // index 1 gives NTSC, size index 2 gives 640×480, and deinterlacing 3 is passed through.
    writeString(params_, keys::VideoDevice, QString());
    writeInteger(params_, keys::DshowSourceIndex, 1);
    writeInteger(params_, keys::DshowInputIndex, 2);
    writeInteger(params_, keys::DshowStandardIndex, 1);
    writeInteger(params_, keys::DshowSizeIndex, 2);
    writeInteger(params_, keys::DshowDeinterlacing, 3);
    CaptureDeviceLayer& layer = start(CardKind::DirectShow);
    ASSERT_EQ(layer.state(), 1);
    EXPECT_EQ(device_->request().device, QStringLiteral("/dev/video2"));
    EXPECT_EQ(device_->input, 2);
    EXPECT_EQ(device_->standard, V4L2_STD_NTSC);
    EXPECT_EQ(device_->request().frameSize, QSize(640, 480));
    EXPECT_EQ(device_->request().deinterlace, 3);

    // Index 5 is past the two listed devices; the message counts from one, naming the 6th device,
    // and gives the total of 2.
    writeInteger(params_, keys::DshowSourceIndex, 5);
    layer.reapply();
    EXPECT_EQ(layer.state(), 0);
    EXPECT_EQ(layer.message(),
        QStringLiteral("视频设置中选择的第 6 个视频采集设备不存在，本机共有 2 个，请在视频设置中重新选择"));
}

TEST_F(CaptureDeviceLayerTest, FaultsLeaveNoLiveVideoAndSayWhyInChinese)
{
    // /dev/video9 is the path the fake reports as missing.
    writeString(params_, keys::VideoDevice, QStringLiteral("/dev/video9"));
    CaptureDeviceLayer& missing = start(CardKind::Ok);
    EXPECT_EQ(missing.state(), 0);
    EXPECT_TRUE(missing.message().startsWith(QStringLiteral("没有找到视频采集设备 /dev/video9")));
    EXPECT_TRUE(missing.grabFrame().refusal.startsWith(QStringLiteral("没有视频信号，不能采集图像")));

    // The VT card adds its own advice.
    start(CardKind::Vt);
    EXPECT_TRUE(layer_->message().endsWith(QStringLiteral("然后在视频设置中设置正确的视频参数!")));

    writeString(params_, keys::VideoDevice, QString());
    // An empty device path with an empty device list gives the no-device message instead of naming
    // a path.
    start(CardKind::Dgc133, {});
    EXPECT_EQ(layer_->message(), QStringLiteral("本机没有找到视频采集设备，请检查采集卡是否接好、驱动是否装好"));

    // The kind is written as text holding a value with no card, and the layer is built without the
    // test factory.
    writeString(params_, keys::CardKind, QStringLiteral("8"));
    CaptureDeviceLayer unknown(params_, station_.path());
    unknown.startLive();
    EXPECT_FALSE(unknown.kind());
    EXPECT_EQ(unknown.device(), nullptr);
    EXPECT_EQ(unknown.state(), 0);
    EXPECT_TRUE(unknown.message().startsWith(QStringLiteral("未知的视频采集卡类型 8")));
    // With an unknown kind there is no device, no kind and no frame to grab.
    EXPECT_FALSE(unknown.grabFrame());
}

TEST_F(CaptureDeviceLayerTest, UnpluggedDeviceStopsTheLiveVideoAndRefusesGrabs)
{
    writeString(params_, keys::VideoDevice, QStringLiteral("/dev/video0"));
    CaptureDeviceLayer& layer = start(CardKind::Vt133);
    // A frame must be delivered before a grab can succeed, so the unplug check starts from working
    // video.
    device_->deliver(Qt::red);
    ASSERT_TRUE(layer.grabFrame());
    QSignalSpy changes(&layer, &CaptureDeviceLayer::stateChanged);
    // Unplugging drops the state to 0 and emits stateChanged once.
    device_->unplug();
    EXPECT_EQ(layer.state(), 0);
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(layer.message(), QStringLiteral("视频采集设备 /dev/video0 已断开，请检查采集卡和连线"));
    const FrameGrab grab = layer.grabFrame();
    EXPECT_FALSE(grab);
    EXPECT_TRUE(grab.refusal.contains(QStringLiteral("已断开")));
}

TEST_F(CaptureDeviceLayerTest, GrabsTheNewestFrameAndTheFrozenOneWhileFrozen)
{
    CaptureDeviceLayer& layer = start(CardKind::Vt);
    // Before any frame arrives, grabs are refused as not ready.
    EXPECT_EQ(layer.grabFrame().refusal, QStringLiteral("视频尚未就绪，请稍候再采集"));

    device_->deliver(Qt::red);
    device_->deliver(Qt::green);
    // Only the newest of two delivered frames is handed out.
    EXPECT_EQ(layer.grabFrame().image.pixelColor(0, 0), QColor(Qt::green));

    EXPECT_EQ(layer.freezeCaption(), QStringLiteral("冻结"));
    // Freezing keeps the last frame and flips the caption; frames delivered while frozen are not
    // handed out.
    layer.toggleFreeze();
    EXPECT_EQ(layer.freezeCaption(), QStringLiteral("解冻"));
    device_->deliver(Qt::blue);
    EXPECT_EQ(layer.grabFrame().image.pixelColor(0, 0), QColor(Qt::green));

    layer.toggleFreeze();
    EXPECT_EQ(layer.freezeCaption(), QStringLiteral("冻结"));
    device_->deliver(Qt::yellow);
    EXPECT_EQ(layer.grabFrame().image.pixelColor(0, 0), QColor(Qt::yellow));
}

TEST_F(CaptureDeviceLayerTest, AFrameOlderThanASecondIsNotHandedOutUnlessFrozen)
{
    CaptureDeviceLayer& layer = start(CardKind::Vt);
    device_->deliver(Qt::red);
    layer.toggleFreeze();
    // Waiting past kStaleAfterMs makes the held frame stale; it is still handed out while frozen,
    // refused once unfrozen, and a new frame makes grabs work again.
    std::this_thread::sleep_for(std::chrono::milliseconds(CaptureDeviceLayer::kStaleAfterMs + 100));
    EXPECT_TRUE(layer.grabFrame());
    layer.toggleFreeze();
    EXPECT_EQ(layer.grabFrame().refusal, QStringLiteral("视频信号中断，没有新的图像可以采集"));
    device_->deliver(Qt::green);
    EXPECT_TRUE(layer.grabFrame());
}

TEST_F(CaptureDeviceLayerTest, DoubleClickGoesFullScreenOnceAfterEachVtStart)
{
    CaptureDeviceLayer& layer = start(CardKind::Vt);
    // The first double click after a VT start goes full screen; after leaving it another double
    // click does not, until reapply() restarts the card.
    EXPECT_TRUE(layer.doubleClickFullScreen());
    EXPECT_TRUE(layer.isFullScreen());
    layer.setFullScreen(false);
    EXPECT_FALSE(layer.doubleClickFullScreen());
    layer.reapply();
    EXPECT_TRUE(layer.doubleClickFullScreen());

    start(CardKind::DirectShow);
    EXPECT_FALSE(layer_->doubleClickFullScreen());
}

TEST_F(CaptureDeviceLayerTest, DemoModeHandsOutTheStoredPicture)
{
    // In demo mode no device is opened and grabs read the picture from the station folder.
    writeBool(params_, keys::Demo, true);
    CaptureDeviceLayer& layer = start(CardKind::Vt);
    EXPECT_EQ(layer.device(), nullptr);
    EXPECT_TRUE(layer.grabFrame().refusal.startsWith(QStringLiteral("演示图片 demptemp.bmp 不存在")));

    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::cyan);
    // The picture is saved under the upper-case name, while the refusal names demptemp.bmp, and
    // the grab below still finds it.
    ASSERT_TRUE(picture.save(station_.filePath(QStringLiteral("DEMPTEMP.BMP")), "BMP"));
    const FrameGrab grab = layer.grabFrame();
    ASSERT_TRUE(grab);
    EXPECT_EQ(grab.image.size(), QSize(40, 30));
    EXPECT_EQ(grab.image.pixelColor(5, 5), QColor(Qt::cyan));
}

TEST_F(CaptureDeviceLayerTest, ChoosingACardStoresItForTheNextStartOnly)
{
    CaptureDeviceLayer& layer = start(CardKind::Vt);
    // Storing a kind writes it to config.xml, as reloading the file shows, but the running layer
    // keeps the kind it started with.
    storeCardKindForNextStart(params_, CardKind::DirectShow);
    EXPECT_EQ(layer.kind(), CardKind::Vt);
    TSystemParams reloaded(station_.filePath(QStringLiteral("config.xml")));
    EXPECT_EQ(readInteger(reloaded, keys::CardKind), 3);
}

}  // namespace
}  // namespace rezori
