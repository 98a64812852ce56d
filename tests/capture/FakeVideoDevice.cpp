/*
 * A video device held in memory for tests. It records the last open request and selections, clamps
 * picture values to per-property ranges, and passes frames to its frame store only when the test
 * calls deliver(). Tests set its public fields before use and read them back afterwards. open()
 * must succeed before start() can report streaming, and close() clears both flags and drops held
 * frames.
 */
#include "FakeVideoDevice.h"

#include "capture/v4l2/V4l2DeviceFile.h"

#include <cerrno>
#include <linux/videodev2.h>

namespace rezori::test {

FakeVideoDevice::FakeVideoDevice()
{
    // Three named standards, plus five controls, each with its range, current value and step.
    deviceStandards = {{QStringLiteral("PAL"), V4L2_STD_PAL}, {QStringLiteral("NTSC"), V4L2_STD_NTSC},
        {QStringLiteral("PAL-BG"), V4L2_STD_PAL_BG}};
    controls[PictureProperty::Brightness] = {128, 0, 255, 128, 1};
    controls[PictureProperty::Contrast] = {64, 0, 127, 64, 1};
    controls[PictureProperty::Hue] = {0, -128, 127, 0, 1};
    controls[PictureProperty::Saturation] = {64, 0, 127, 64, 1};
    controls[PictureProperty::Sharpness] = {0, 0, 15, 0, 1};
}

bool FakeVideoDevice::open(const SourceRequest& request)
{
    // Closing first means a reopen starts from a closed, empty state. opens counts every attempt,
    // including failed ones.
    close();
    ++opens;
    // A missing device gets the ENOENT message from the device file class, and the stored request
    // is left unchanged.
    if (request.device == missingDevice) {
        errorText_ = V4l2DeviceFile::errorMessage(request.device, ENOENT);
        return false;
    }
    request_ = request;
    open_ = true;
    return true;
}

bool FakeVideoDevice::start()
{
    if (failStart) {
        // The message names the device from the last successful open.
        errorText_ = QStringLiteral("视频采集设备 %1 无法启动").arg(request_.device);
        return false;
    }
    // Starting a closed device returns false without setting an error text.
    streaming_ = open_;
    return streaming_;
}

void FakeVideoDevice::close()
{
    open_ = false;
    streaming_ = false;
    frames_.clear();
}

bool FakeVideoDevice::selectInput(int index)
{
    // Indexes outside the input name list are refused, and the current input is kept.
    if (index < 0 || index >= inputNames.size())
        return false;
    input = index;
    return true;
}

bool FakeVideoDevice::selectStandard(V4l2StandardId id)
{
    standard = id;
    return true;
}

std::optional<ControlRange> FakeVideoDevice::control(PictureProperty property) const
{
    const auto found = controls.find(property);
    if (found == controls.end())
        return std::nullopt;
    return found->second;
}

std::optional<int> FakeVideoDevice::setControl(PictureProperty property, int value)
{
    const auto found = controls.find(property);
    if (found == controls.end())
        return std::nullopt;
    // The value is clamped to the range before it is stored, and the clamped value is returned, so
    // the caller sees what the device took.
    found->second.current = found->second.clamp(value);
    return found->second.current;
}

void FakeVideoDevice::deliver(QColor color, QSize size)
{
    QImage frame(size, QImage::Format_RGB32);
    frame.fill(color);
    // Sequence numbers start at 0 and rise by one per delivered frame. frameReady fires only when
    // the store returns true.
    if (frames_.store(frame, sequence_++))
        emit frameReady();
}

void FakeVideoDevice::unplug()
{
    // The device stays open after unplug; only streaming stops, and failed carries the ENODEV
    // message.
    streaming_ = false;
    emit failed(V4l2DeviceFile::errorMessage(request_.device, ENODEV));
}

}  // namespace rezori::test
