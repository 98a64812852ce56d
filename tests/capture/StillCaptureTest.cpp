/*
 * Drives StillCapture end to end against a fake video device. Each test feeds frames through
 * deliver, asks for a capture with a trigger, and then checks the captured and refused signals and
 * the files on disk. SetUp builds a CaptureDeviceLayer whose factory returns a FakeVideoDevice. It
 * wires StillCapture to grab frames from that layer and to route each capture by asking a
 * FakeDestination for its situation. Every situation query, filing and refusal goes into one event
 * list. The filing handler also raises the strip count, so the order of events shows how queued
 * requests see each other's results.
 */
#include "capture/still/StillCapture.h"
#include "FakeVideoDevice.h"
#include "TestFiles.h"
#include "capture/CaptureDeviceLayer.h"
#include "capture/VideoKeys.h"
#include "capture/still/CaptureDestination.h"
#include "capture/still/CaptureName.h"
#include "capture/still/StillKeys.h"
#include "core/config/CoreKeys.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <thread>

namespace rezori {
namespace {

using test::FakeVideoDevice;

// The main window as the capture request sees it: an open examination whose
// strip grows with every capture into it.
class FakeDestination : public CaptureDestination {
public:
    CaptureSituation situation() const override
    {
        // Logged on every query, so a test can see when routing asked for the situation relative
        // to each filing; the list is mutable because this override is const.
        events.push_back(QStringLiteral("situation"));
        return current;
    }
    std::optional<QString> backgroundEntryFolder() override { return backgroundFolder; }
    RowFolder backgroundRowFolder() override { return rowFolder; }

    // Each request is routed by this. Tests change its fields between requests, and the filing
    // handler in SetUp raises its strip count.
    CaptureSituation current;
    std::optional<QString> backgroundFolder;
    RowFolder rowFolder;
    mutable QStringList events;
};

class StillCaptureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An empty config root is enough for the parameter store to load; the keys the capture
        // reads are written on top of it.
        test::writeFile(station_.filePath(QStringLiteral("config.xml")), "<config/>");
        params_.LoadFromFile(station_.filePath(QStringLiteral("config.xml")));
        writeString(params_, keys::VideoDevice, QStringLiteral("/dev/video0"));
        writeInteger(params_, keys::CardKind, int(CardKind::Vt));
        // The layer owns the device it creates. device_ keeps only a raw pointer into it, for
        // delivering frames and unplugging, which is valid while layer_ lives.
        layer_ = std::make_unique<CaptureDeviceLayer>(
            params_, station_.path() + QLatin1Char('/'),
            [this] {
                auto device = std::make_unique<FakeVideoDevice>();
                device_ = device.get();
                return device;
            },
            [] { return QList<CaptureDeviceEntry> {{QStringLiteral("/dev/video0"), QStringLiteral("BT878 video")}}; });
        // Live video must be running before a request, or the request is refused for lack of
        // signal.
        layer_->startLive();

        destination_.current.captureEnabled = true;
        destination_.current.examinationNumber = QStringLiteral("cs0001");
        destination_.current.examinationFolder = station_.filePath(QStringLiteral("images/cs/2024/05/06/1432071234"));
        // Frames reach the capture only through the layer's grabFrame, so staleness and unplugging
        // in the layer decide what it gets.
        capture_ = std::make_unique<StillCapture>(
            params_, destination_, [this] { return layer_->grabFrame(); }, station_.path() + QLatin1Char('/'));
        capture_->setBeep([this] { ++beeps_; });
        // Draws count up from 1, so successive captures in one test get different names.
        capture_->setNameGenerator(std::make_shared<CaptureNameGenerator>([this] { return draw_++; }));
        QObject::connect(capture_.get(), &StillCapture::captured, [this](const QString& path) {
            // Only the first letter of the file name is logged, which keeps the expected event
            // lists independent of the drawn number and the clock.
            destination_.events.push_back(QStringLiteral("captured ") + QFileInfo(path).fileName().left(1));
            // Counting the capture here is what lets a later queued request find the strip full.
            ++destination_.current.stripCount;
        });
        QObject::connect(capture_.get(), &StillCapture::refused,
            [this](const QString& message) { destination_.events.push_back(QStringLiteral("refused ") + message); });
    }

    // Each delivered frame gets the next sequence number, which marks it as new to the layer.
    void deliver(const QImage& frame) { device_->frames().store(frame, sequence_++); }

    bool settle() { return QTest::qWaitFor([this] { return !capture_->isBusy(); }, 5000); }

    QStringList jpegsIn(const QString& folder) const
    {
        // Hidden entries are listed too, so a file saved under a dot-name still counts against an
        // emptiness check.
        return QDir(folder).entryList({QStringLiteral("*.jpg")}, QDir::Files | QDir::Hidden);
    }

    QTemporaryDir station_;
    TSystemParams params_;
    FakeVideoDevice* device_ = nullptr;
    std::unique_ptr<CaptureDeviceLayer> layer_;
    FakeDestination destination_;
    std::unique_ptr<StillCapture> capture_;
    int beeps_ = 0;
    int draw_ = 1;
    quint64 sequence_ = 0;
};

TEST_F(StillCaptureTest, FilesTheCutNewestFrameIntoTheStripAndBeeps)
{
    // The cut starts at (10, 20) in the frame and is 300 by 200.
    writeInteger(params_, keys::ImageCutLeft, 10);
    writeInteger(params_, keys::ImageCutTop, 20);
    writeInteger(params_, keys::ImageCutWidth, 300);
    writeInteger(params_, keys::ImageCutHeight, 200);
    QImage frame(720, 576, QImage::Format_RGB32);
    frame.fill(Qt::blue);
    QImage white(150, 100, QImage::Format_RGB32);
    white.fill(Qt::white);
    for (int y = 0; y < white.height(); ++y)  // the top left quarter of the cut
        std::copy_n(white.constScanLine(y), white.bytesPerLine(), frame.scanLine(20 + y) + 10 * 4);
    deliver(frame);

    QSignalSpy captured(capture_.get(), &StillCapture::captured);
    capture_->request(CaptureTrigger::Toolbar);
    ASSERT_TRUE(captured.wait(5000));

    // captured carries the path, the cut picture, the route and the trigger, in that order.
    const QString path = captured.at(0).at(0).toString();
    EXPECT_EQ(QFileInfo(path).absolutePath(), destination_.current.examinationFolder);
    EXPECT_EQ(captured.at(0).at(2).value<CaptureRoute>(), CaptureRoute::Strip);
    EXPECT_EQ(captured.at(0).at(3).value<CaptureTrigger>(), CaptureTrigger::Toolbar);
    EXPECT_EQ(captured.at(0).at(1).value<QImage>().size(), QSize(300, 200));
    const QImage filed(path);
    EXPECT_EQ(filed.size(), QSize(300, 200));
    // The white block covers cut pixels 0 to 149 across and 0 to 99 down. (70, 45) lies inside it,
    // while (159, 45) is ten pixels to its right and (70, 109) ten below, both still blue.
    EXPECT_GT(qGray(filed.pixel(70, 45)), 240);
    EXPECT_LT(qGray(filed.pixel(149 + 10, 45)), 60);
    EXPECT_LT(qGray(filed.pixel(70, 99 + 10)), 60);
    EXPECT_EQ(beeps_, 1);
}

TEST_F(StillCaptureTest, TheStoredDefaultCutKeepsTheWholeFrame)
{
    // No cut keys are written, so the stored default applies, and fitCutToFrame turns it into the
    // whole 720 by 576 frame.
    QImage frame(720, 576, QImage::Format_RGB32);
    frame.fill(Qt::gray);
    deliver(frame);
    QSignalSpy captured(capture_.get(), &StillCapture::captured);
    capture_->request(CaptureTrigger::HotKey);
    ASSERT_TRUE(captured.wait(5000));
    EXPECT_EQ(QImage(captured.at(0).at(0).toString()).size(), QSize(720, 576));
}

TEST_F(StillCaptureTest, RefusesWithoutLiveVideoOrForAStaleFrame)
{
    QImage frame(64, 48, QImage::Format_RGB32);
    frame.fill(Qt::red);
    deliver(frame);
    // Waiting past the layer's stale limit leaves only an old frame, so the first request is
    // refused even though video is live.
    std::this_thread::sleep_for(std::chrono::milliseconds(CaptureDeviceLayer::kStaleAfterMs + 100));
    QSignalSpy refused(capture_.get(), &StillCapture::refused);
    capture_->request(CaptureTrigger::Toolbar);
    // With the device unplugged, the second request fails for lack of signal instead.
    device_->unplug();
    capture_->request(CaptureTrigger::FootSwitch);

    // Both refusals arrive during request itself, so no wait is needed before counting them.
    ASSERT_EQ(refused.size(), 2);
    EXPECT_EQ(refused.at(0).at(0).toString(), QStringLiteral("视频信号中断，没有新的图像可以采集"));
    EXPECT_TRUE(refused.at(1).at(0).toString().startsWith(QStringLiteral("没有视频信号")));
    EXPECT_FALSE(capture_->isBusy());
    EXPECT_TRUE(jpegsIn(destination_.current.examinationFolder).isEmpty());
    EXPECT_EQ(beeps_, 0);
}

TEST_F(StillCaptureTest, ARequestArrivingWhileOneRunsWaitsItsTurn)
{
    // The strip has room for two captures, so the third request must find it full.
    destination_.current.stripCapacity = 2;
    QImage frame(1920, 1080, QImage::Format_RGB32);
    frame.fill(Qt::darkGreen);
    deliver(frame);

    capture_->request(CaptureTrigger::Toolbar);
    capture_->request(CaptureTrigger::FootSwitch);
    capture_->request(CaptureTrigger::HotKey);
    // The first request is running and the other two are queued behind it.
    EXPECT_TRUE(capture_->isBusy());
    EXPECT_EQ(capture_->waitingRequests(), 2);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !capture_->isBusy() && capture_->waitingRequests() == 0; }, 5000));

    // Each request is routed only after the one before has been filed and
    // counted, so the third finds the strip full.
    EXPECT_EQ(destination_.events,
        (QStringList {"situation", "captured c", "situation", "captured c", "situation", "refused 采集缓冲区已满!"}));
    EXPECT_EQ(jpegsIn(destination_.current.examinationFolder).size(), 2);
}

TEST_F(StillCaptureTest, OtherDestinationsGetTheirOwnFolders)
{
    QImage frame(64, 48, QImage::Format_RGB32);
    frame.fill(Qt::red);
    deliver(frame);
    const QString patientFolder = station_.filePath(QStringLiteral("images/cs/2024/05/06/0900001"));
    const QString backgroundFolder = station_.filePath(QStringLiteral("background/1"));
    struct Case {
        CaptureTrigger trigger;
        std::function<void()> arrange;
        QString folder;
        CaptureRoute route;
    };
    const Case cases[] = {
        {CaptureTrigger::FootSwitch,
            [&] {
                destination_.current.splitMode = true;
                destination_.current.capturePatient = CapturePatient {"cs0002", QStringLiteral("李四"), patientFolder};
            },
            patientFolder, CaptureRoute::CapturePatient},
        {CaptureTrigger::JoystickBuffer, [] {}, station_.filePath(QStringLiteral("houtaiCap")),
            CaptureRoute::CaptureBuffer},
        {CaptureTrigger::Toolbar,
            [&] {
                destination_.current.backgroundCapture = true;
                destination_.backgroundFolder = backgroundFolder;
            },
            backgroundFolder, CaptureRoute::BackgroundEntry},
    };
    // The cases run in order and their arrangements add up. So the buffer trigger is routed to the
    // buffer even with split mode still on, and the last case has both split mode and background
    // capture set.
    for (const Case& c : cases) {
        c.arrange();
        QSignalSpy captured(capture_.get(), &StillCapture::captured);
        capture_->request(c.trigger);
        ASSERT_TRUE(captured.wait(5000));
        EXPECT_EQ(QFileInfo(captured.at(0).at(0).toString()).absolutePath(), c.folder);
        EXPECT_EQ(captured.at(0).at(2).value<CaptureRoute>(), c.route);
        EXPECT_EQ(jpegsIn(c.folder).size(), 1);
    }
    // None of the routes fell back to the examination folder.
    EXPECT_TRUE(jpegsIn(destination_.current.examinationFolder).isEmpty());
}

}  // namespace
}  // namespace rezori
