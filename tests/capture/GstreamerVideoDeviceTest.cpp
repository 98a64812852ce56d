/*
 * Runs the GStreamer-based video device on its built-in test source and on real device paths,
 * waiting on the Qt event loop for frames. It also checks the pipeline element lists built for the
 * test source and for a card. Frames are read from the device's frame store, whose sequence
 * numbers show which frame is newer. After a change, the tests skip a couple of sequence numbers
 * so frames made before the change are not judged.
 */
#include "capture/gstreamer/GstreamerVideoDevice.h"
#include "capture/PipelineDescription.h"
#include "capture/TestSource.h"
#include "capture/VideoKeys.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace rezori {
namespace {

SourceRequest testSource(QSize size = {}, int framesPerSecond = 0)
{
    SourceRequest request;
    // An empty size and a zero rate leave the choice to the pipeline. The description test shows
    // them becoming 768x576 at 25 frames per second.
    request.device = QString::fromLatin1(keys::kTestSourceDevice);
    request.frameSize = size;
    request.framesPerSecond = framesPerSecond;
    return request;
}

// Waits, running the event loop, until the device holds a frame newer than
// `after`; returns it.
LatestFrame::Snapshot frameAfter(VideoDevice& device, quint64 after = 0, int timeoutMs = 5000)
{
    QElapsedTimer waited;
    waited.start();
    LatestFrame::Snapshot newest = device.frames().newest();
    // When the timeout runs out this returns whatever is newest, which may be a null image, so
    // callers check the result themselves.
    while ((newest.image.isNull() || newest.sequence <= after) && waited.elapsed() < timeoutMs) {
        QTest::qWait(5);
        newest = device.frames().newest();
    }
    return newest;
}

TEST(GstreamerVideoDevice, TestSourceDeliversFramesOfTheRequestedSize)
{
    GstreamerVideoDevice device;
    QSignalSpy ready(&device, &VideoDevice::frameReady);
    ASSERT_TRUE(device.open(testSource()));
    ASSERT_TRUE(device.start()) << device.errorText().toStdString();
    const LatestFrame::Snapshot first = frameAfter(device);
    ASSERT_FALSE(first.image.isNull());
    EXPECT_EQ(first.image.size(), kTestSourceDefaultSize);
    EXPECT_EQ(first.image.format(), QImage::Format_RGB32);
    // One repaint request until the viewer has taken the frame.
    if (ready.isEmpty())
        ready.wait(1000);
    QTest::qWait(150);
    EXPECT_EQ(ready.size(), 1);
    device.frames().takeForDisplay();
    EXPECT_TRUE(ready.wait(2000));

    // Changing the size while streaming keeps the device streaming, and later frames come at the
    // new size.
    device.setFrameSize({320, 240});
    EXPECT_TRUE(device.isStreaming());
    QElapsedTimer waited;
    waited.start();
    while (device.frames().newest().image.size() != QSize(320, 240) && waited.elapsed() < 5000)
        QTest::qWait(10);
    EXPECT_EQ(device.frames().newest().image.size(), QSize(320, 240));
}

TEST(GstreamerVideoDevice, TwoGrabsATenthOfASecondApartDiffer)
{
    GstreamerVideoDevice device;
    // At 30 frames per second a 100 ms wait spans about three frames, so the second snapshot must
    // have a higher sequence and a different picture.
    ASSERT_TRUE(device.open(testSource({320, 240}, 30)));
    ASSERT_TRUE(device.start());
    const LatestFrame::Snapshot first = frameAfter(device);
    ASSERT_FALSE(first.image.isNull());
    QTest::qWait(100);
    const LatestFrame::Snapshot second = device.frames().newest();
    EXPECT_GT(second.sequence, first.sequence);
    EXPECT_NE(second.image, first.image);  // the ball has moved

    // Frozen, the same frame stays while the source goes on.
    device.frames().freeze();
    const LatestFrame::Snapshot frozen = device.frames().newest();
    const quint64 arrivals = device.frames().framesReceived();
    QTest::qWait(150);
    EXPECT_GT(device.frames().framesReceived(), arrivals);
    EXPECT_EQ(device.frames().newest().sequence, frozen.sequence);
    EXPECT_EQ(device.frames().newest().image, frozen.image);
    device.frames().resume();
    EXPECT_GT(frameAfter(device, frozen.sequence).sequence, frozen.sequence);
}

TEST(GstreamerVideoDevice, TestSourceInputsAndPictureValuesChangeThePicture)
{
    GstreamerVideoDevice device;
    ASSERT_TRUE(device.open(testSource({320, 240})));
    ASSERT_TRUE(device.start());
    // The test source offers five inputs and has no standards and no sharpness control.
    EXPECT_EQ(device.inputs().size(), 5);
    EXPECT_TRUE(device.standards().isEmpty());
    EXPECT_FALSE(device.control(PictureProperty::Sharpness));

    // Input 2 is SMPTE colour bars: white at the left of the top band.
    ASSERT_TRUE(device.selectInput(1));
    // Adding 2 skips frames that may already have been made with the old pattern.
    quint64 after = frameAfter(device).sequence + 2;
    QColor left = frameAfter(device, after).image.pixelColor(5, 5);
    EXPECT_GT(left.lightness(), 150);

    const std::optional<ControlRange> brightness = device.control(PictureProperty::Brightness);
    ASSERT_TRUE(brightness);
    EXPECT_EQ(brightness->defaultValue, 128);
    // Out-of-range values are clamped to 0 to 255, and the clamped value is both returned and read
    // back.
    EXPECT_EQ(device.setControl(PictureProperty::Brightness, 999), 255);
    EXPECT_EQ(device.control(PictureProperty::Brightness)->current, 255);
    EXPECT_EQ(device.setControl(PictureProperty::Brightness, -999), 0);
    after = device.frames().newest().sequence + 2;
    const QColor darkened = frameAfter(device, after).image.pixelColor(5, 5);
    // At brightness 0 the white corner must lose more than 60 lightness.
    EXPECT_LT(darkened.lightness(), left.lightness() - 60);
}

TEST(GstreamerVideoDevice, MissingAndWrongDevicesAreRefusedInChinese)
{
    GstreamerVideoDevice device;
    SourceRequest request;
    request.device = QStringLiteral("/dev/video-none-such");
    // A path that does not exist fails to open with this message, and start() after a failed open
    // also fails.
    EXPECT_FALSE(device.open(request));
    EXPECT_EQ(device.errorText(),
        QStringLiteral("没有找到视频采集设备 /dev/video-none-such，请检查采集卡是否接好、驱动是否装好"));
    EXPECT_FALSE(device.start());

    request.device = QStringLiteral("/dev/null");
    // An existing file that is not a capture device gets a different message and leaves the device
    // closed.
    EXPECT_FALSE(device.open(request));
    EXPECT_EQ(device.errorText(), QStringLiteral("/dev/null 不是视频采集设备，请在视频设置中重新选择"));
    EXPECT_FALSE(device.isOpen());
}

TEST(GstreamerVideoDevice, OverlaysDrawIntoThePicture)
{
    SourceRequest plain = testSource({320, 240});
    SourceRequest withText = plain;
    VideoOverlay text;
    text.show = true;
    // The text mixes Chinese with <, > and &, which are special in markup, and the overlay must
    // still draw.
    text.text = QStringLiteral("超声 <1> & 科");
    text.height = 40;
    // In the 0x00BBGGRR layout, red is the low byte.
    text.background = 0x0000FF;  // red, as 0x00BBGGRR
    text.position = QPoint(10, 150);
    withText.textOverlay = text;

    // Each run builds its own device on colour bars and cuts out the 40-pixel band starting at y
    // 150, where the overlay sits.
    auto rowAt = [](const SourceRequest& request) {
        GstreamerVideoDevice device;
        EXPECT_TRUE(device.open(request));
        EXPECT_TRUE(device.start()) << device.errorText().toStdString();
        EXPECT_TRUE(device.selectInput(1));  // still colour bars
        const quint64 after = frameAfter(device).sequence + 2;
        return frameAfter(device, after).image.copy(0, 150, 320, 40);
    };
    const QImage without = rowAt(plain);
    const QImage with = rowAt(withText);
    ASSERT_FALSE(with.isNull());
    EXPECT_NE(with, without);
    int red = 0;
    // Row 20 of the band is y 170, inside the overlay. At least one pure red pixel between x 10
    // and 99 shows the background was drawn.
    for (int x = 10; x < 100; ++x)
        red += with.pixelColor(x, 20) == QColor(255, 0, 0) ? 1 : 0;
    EXPECT_GT(red, 0);
}

TEST(PipelineDescription, CardsAndTheTestSourceGetTheirElements)
{
    auto factories = [](const QList<ElementSpec>& elements) {
        QStringList names;
        for (const ElementSpec& element : elements)
            names.append(QString::fromLatin1(element.factory));
        return names.join(QLatin1Char(' '));
    };
    const QList<ElementSpec> test = pipelineElements(testSource(), "ball");
    EXPECT_EQ(factories(test), QStringLiteral("videotestsrc capsfilter videobalance videoconvert capsfilter appsink"));
    // The test source is fixed to BGRx at the default 768x576 and 25 frames per second.
    EXPECT_EQ(test[1].property("caps"), QStringLiteral("video/x-raw,format=BGRx,width=768,height=576,framerate=25/1"));

    SourceRequest card;
    card.device = QStringLiteral("/dev/video0");
    card.frameSize = QSize(720, 576);
    card.framesPerSecond = 25;
    card.deinterlace = 3;
    VideoOverlay clock;
    clock.faceName = QStringLiteral("100% Sans");
    card.clockOverlay = clock;
    const QList<ElementSpec> elements = pipelineElements(card, "ball");
    EXPECT_EQ(factories(elements),
        QStringLiteral(
            "v4l2src capsfilter videorate capsfilter deinterlace videoconvert capsfilter clockoverlay appsink"));
    EXPECT_EQ(elements[0].property("device"), QStringLiteral("/dev/video0"));
    // The card's first caps filter carries only the requested width and height.
    EXPECT_EQ(elements[1].property("caps"), QStringLiteral("video/x-raw,width=720,height=576"));
    // Deinterlace setting 3 becomes the greedyh method, as deinterlaceMode(3) gives.
    EXPECT_EQ(elements[4].property("method"), QStringLiteral("greedyh"));
    const QString format = elements[7].property("time-format");
    // time-format treats % as special, so the face name's % is doubled, while the date and time
    // codes keep a single %.
    EXPECT_TRUE(format.contains(QStringLiteral("font_desc=\"100%% Sans 12px\""))) << format.toStdString();
    EXPECT_TRUE(format.contains(QStringLiteral(">%Y-%m-%d %H:%M:%S</span>"))) << format.toStdString();
}

}  // namespace
}  // namespace rezori
