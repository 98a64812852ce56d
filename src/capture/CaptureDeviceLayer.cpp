/*
 * Runs the video capture device behind the live panel. The constructor reads the card kind, then
 * builds the card adapter and the device and wires up the device signals and two timers.
 * openAndStart asks the adapter for the source, then opens, configures and starts the device and
 * either goes live or fails. fail closes the device, records the message and arms a single-shot
 * retry that runs openAndStart again. While live, a once-a-second check marks the video stalled
 * when frames stop, and grabFrame hands out the newest frame, a demo picture, or a refusal with
 * its reason.
 */
#include "capture/CaptureDeviceLayer.h"

#include "capture/PanelLayout.h"
#include "capture/VideoKeys.h"
#include "capture/cards/CardAdapter.h"
#include "capture/gstreamer/GstreamerVideoDevice.h"
#include "core/Error.h"
#include "core/config/CoreKeys.h"
#include "core/log/DailyLog.h"
#include "core/station/CaseInsensitivePath.h"

#include <QImageReader>

namespace rezori {

namespace {

const QString kLogTitle = QStringLiteral("视频");
const QString kDemoPicture = QStringLiteral("demptemp.bmp");
// With checks once a second, a stall is noticed up to a second after kStallAfterMs has passed.
constexpr int kFrameCheckIntervalMs = 1000;

// What the VT card's start-up said when its card would not open.
const QString kVtOpenAdvice
    = QStringLiteral("初始化视频失败，\r请检查视频驱动是否正确安装，\r然后在视频设置中设置正确的视频参数!");

std::chrono::milliseconds sinceNow(std::chrono::steady_clock::time_point then)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - then);
}

}  // namespace

CaptureDeviceLayer::CaptureDeviceLayer(TSystemParams& params, QString programDirectory, DeviceFactory makeDevice,
    DeviceLister listDevices, QObject* parent)
    : QObject(parent),
      params_(params),
      programDirectory_(std::move(programDirectory)),
      listDevices_(listDevices ? std::move(listDevices) : DeviceLister([] { return captureDevices(); }))
{
    demo_ = readBool(params_, keys::Demo);
    // Demo mode returns before any card, device or timer is set up; device_ stays null, so the
    // device methods below return at once or refuse.
    if (demo_) {
        WriteLog(kLogTitle, QStringLiteral("演示模式：使用演示图片 ") + kDemoPicture);
        return;
    }
    QString number = readString(params_, keys::CardKind);
    bool isNumber = false;
    kind_ = cardKindFromNumber(number.trimmed().toInt(&isNumber));
    // Text that is not a number and a number with no card kind both fail here; device_ is still
    // null, so fail arms no retry.
    if (!isNumber || !kind_) {
        kind_.reset();
        fail(QStringLiteral("未知的视频采集卡类型 %1（config.xml 中 /config/VideoCard 的 type），"
                            "请在视频区的右键菜单中重新选择采集卡")
                 .arg(number));
        return;
    }
    adapter_ = makeCardAdapter(*kind_);
    device_ = makeDevice ? makeDevice() : std::make_unique<GstreamerVideoDevice>();
    connect(device_.get(), &VideoDevice::frameReady, this, &CaptureDeviceLayer::frameReady);
    connect(device_.get(), &VideoDevice::failed, this, &CaptureDeviceLayer::fail);
    frameCheck_.setInterval(kFrameCheckIntervalMs);
    connect(&frameCheck_, &QTimer::timeout, this, &CaptureDeviceLayer::checkFrames);
    // Being single-shot, the retry runs once per failure and is armed again by the next fail, so
    // attempts never pile up.
    retry_.setSingleShot(true);
    retry_.setInterval(kRetryIntervalMs);
    // Retries pass no port, unlike reapply.
    connect(&retry_, &QTimer::timeout, this, [this] { openAndStart(std::nullopt); });
    WriteLog(kLogTitle, QStringLiteral("视频采集卡：") + QString::fromUtf8(cardKindInfo(*kind_).cardName));
}

CaptureDeviceLayer::~CaptureDeviceLayer()
{
    shutDown();
}

void CaptureDeviceLayer::startLive()
{
    if (device_)
        openAndStart(std::nullopt);
}

void CaptureDeviceLayer::reapply(std::optional<int> port)
{
    if (device_)
        openAndStart(port);
}

void CaptureDeviceLayer::shutDown()
{
    frameCheck_.stop();
    retry_.stop();
    // When the device is missing or was never opened, only the timers are stopped and state_ is
    // left unchanged.
    if (!device_ || !device_->isOpen())
        return;
    device_->close();
    state_ = 0;
    WriteLog(kLogTitle, QStringLiteral("关闭视频采集设备"));
}

QString CaptureDeviceLayer::chooseSource() const
{
    const QString named = readString(params_, keys::VideoDevice).trimmed();
    if (!named.isEmpty())
        return named;
    const QList<CaptureDeviceEntry> devices = listDevices_();
    if (devices.isEmpty())
        throw Error(
            ErrorCode::FileMissing, QStringLiteral("本机没有找到视频采集设备，请检查采集卡是否接好、驱动是否装好"));
    const ConfigKey* key = adapter_->deviceIndexKey();
    // Cards without an index key use the first device. The message counts from one, so index 2
    // with two devices reads as the third of two.
    const int index = key ? readInteger(params_, *key) : 0;
    if (index < 0 || index >= devices.size())
        throw Error(ErrorCode::InvalidArgument,
            QStringLiteral("视频设置中选择的第 %1 个视频采集设备不存在，本机共有 %2 个，请在视频设置中重新选择")
                .arg(index + 1)
                .arg(devices.size()));
    return devices[index].path;
}

void CaptureDeviceLayer::openAndStart(std::optional<int> port)
{
    frameCheck_.stop();
    retry_.stop();
    // Resuming first means a picture that was frozen before a reapply shows live video again.
    device_->frames().resume();
    try {
        // Each step returns through fail on its first error, and an Error from chooseSource or the
        // adapter lands in the catch, so every failed attempt ends with a retry armed.
        if (!device_->open(adapter_->sourceRequest(params_, chooseSource())))
            return fail(device_->errorText());
        adapter_->configure(params_, *device_, port);
        if (!device_->start())
            return fail(device_->errorText());
        stretch_ = adapter_->stretchesPicture(params_);
    } catch (const Error& e) {
        return fail(e.message());
    }
    goLive();
}

void CaptureDeviceLayer::goLive()
{
    // Only a change from not live is logged, so a reapply on a device that is already live adds no
    // log line.
    const bool wasLive = state_ == 1;
    state_ = 1;
    message_.clear();
    stalled_ = false;
    // Only the VT card gets its one double-click to full screen, armed anew each time the video
    // goes live.
    doubleClickArmed_ = kind_ == CardKind::Vt;
    startedAt_ = std::chrono::steady_clock::now();
    frameCheck_.start();
    const SourceRequest& request = device_->request();
    if (!wasLive)
        WriteLog(kLogTitle,
            QStringLiteral("视频已开始：%1 %2×%3")
                .arg(request.isTestSource() ? QStringLiteral("测试视频源") : request.device)
                .arg(request.frameSize.width())
                .arg(request.frameSize.height()));
    emit stateChanged();
    if (const std::optional<QSize> size = adapter_->openedPanelSize(params_))
        emit panelSizeChanged(*size);
}

void CaptureDeviceLayer::fail(const QString& reason)
{
    QString text = reason;
    if (kind_ == CardKind::Vt)
        text += QStringLiteral("\r") + kVtOpenAdvice;
    if (device_)
        device_->close();
    state_ = 0;
    frameCheck_.stop();
    if (text != message_)
        WriteLog(kLogTitle, text);
    message_ = text;
    // With no device there is nothing to retry, as after an unknown card kind.
    if (device_)
        retry_.start();
    emit stateChanged();
}

void CaptureDeviceLayer::checkFrames()
{
    LatestFrame& frames = device_->frames();
    const auto arrival = frames.lastArrival();
    // Before any frame arrives, the time counts from going live, so a device that never delivers
    // is flagged after the same delay.
    const auto since = sinceNow(arrival == LatestFrame::Clock::time_point {} ? startedAt_ : arrival);
    const bool stalled = since.count() > kStallAfterMs;
    // Only a change in stall state updates state_, the message and listeners; each second of an
    // ongoing stall, or of a healthy stream, does nothing.
    if (stalled == stalled_)
        return;
    stalled_ = stalled;
    // A stall leaves the device open and sets no retry; state_ goes back to 1 as soon as frames
    // arrive again.
    state_ = stalled ? 0 : 1;
    message_ = stalled ? QStringLiteral("视频采集设备没有送出图像，请检查视频信号和连线") : QString();
    if (stalled)
        WriteLog(kLogTitle, message_);
    emit stateChanged();
}

bool CaptureDeviceLayer::isTestSource() const
{
    return device_ && device_->isOpen() && device_->request().isTestSource();
}

bool CaptureDeviceLayer::isFrozen() const
{
    return device_ && device_->frames().isFrozen();
}

QString CaptureDeviceLayer::freezeCaption() const
{
    return isFrozen() ? QStringLiteral("解冻") : QStringLiteral("冻结");
}

void CaptureDeviceLayer::toggleFreeze()
{
    if (!device_)
        return;
    LatestFrame& frames = device_->frames();
    if (frames.isFrozen())
        frames.resume();
    else
        frames.freeze();
    emit stateChanged();
}

void CaptureDeviceLayer::setFullScreen(bool fullScreen)
{
    if (fullScreen_ == fullScreen)
        return;
    fullScreen_ = fullScreen;
    emit fullScreenChanged(fullScreen_);
}

bool CaptureDeviceLayer::doubleClickFullScreen()
{
    if (!doubleClickArmed_)
        return false;
    doubleClickArmed_ = false;
    setFullScreen(true);
    return true;
}

void CaptureDeviceLayer::setStretchesPicture(bool stretch)
{
    if (stretch_ == stretch)
        return;
    stretch_ = stretch;
    emit stateChanged();
}

QSize CaptureDeviceLayer::handedPanelSize() const
{
    const QSize configured(readInteger(params_, keys::VideoWindowWidth), readInteger(params_, keys::VideoWindowHeight));
    if (!kind_)
        return configured;
    return rezori::handedPanelSize(*kind_, configured, readInteger(params_, keys::VideoPanelAspect));
}

LatestFrame* CaptureDeviceLayer::frames() const
{
    return device_ ? &device_->frames() : nullptr;
}

QImage CaptureDeviceLayer::demoPicture() const
{
    // The file is found without regard to letter case and read again on every call.
    const QString path = findCaseInsensitive(programDirectory_, kDemoPicture);
    if (path.isEmpty())
        return {};
    QImageReader reader(path);
    return reader.read();
}

FrameGrab CaptureDeviceLayer::newestFrame() const
{
    if (demo_) {
        QImage picture = demoPicture();
        if (picture.isNull())
            return FrameGrab::refused(
                QStringLiteral("演示图片 %1 不存在或无法读取，请放到 %2").arg(kDemoPicture, programDirectory_));
        return FrameGrab::of(std::move(picture));
    }
    // A state_ of 0 covers failed, closed and stalled video; the refusal adds the last failure
    // message when there is one.
    if (!device_ || state_ == 0)
        return FrameGrab::refused(message_.isEmpty() ? QStringLiteral("没有视频信号，不能采集图像")
                                                     : QStringLiteral("没有视频信号，不能采集图像：") + message_);
    const LatestFrame::Snapshot newest = device_->frames().newest();
    if (newest.image.isNull())
        return FrameGrab::refused(QStringLiteral("视频尚未就绪，请稍候再采集"));
    // A frozen picture is handed out however old it is; a live one older than kStaleAfterMs counts
    // as a lost signal.
    if (!device_->frames().isFrozen() && sinceNow(newest.arrived).count() > kStaleAfterMs)
        return FrameGrab::refused(QStringLiteral("视频信号中断，没有新的图像可以采集"));
    return FrameGrab::of(newest.image);
}

FrameGrab CaptureDeviceLayer::grabFrame() const
{
    FrameGrab grab = newestFrame();
    // Whether grabs are logged depends on the adapter; a grab logs its size and a refusal logs its
    // reason.
    if (adapter_ && adapter_->logsGrabs(params_))
        WriteLog(QStringLiteral("采集图像"),
            grab ? QStringLiteral("%1×%2").arg(grab.image.width()).arg(grab.image.height()) : grab.refusal);
    return grab;
}

}  // namespace rezori
