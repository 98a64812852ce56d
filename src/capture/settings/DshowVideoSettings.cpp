/*
 * Backs the capture-device settings window. The constructor caches the stored indexes, each choice
 * is remembered and goes to the open device at once, and confirm writes them all to the keys and
 * saves. While a device is open, input and standard are read back from it rather than from the
 * cache.
 */
#include "capture/settings/DshowVideoSettings.h"

#include "capture/VideoKeys.h"
#include "capture/settings/VideoEncoders.h"
#include "core/Error.h"

namespace rezori {

DshowVideoSettings::DshowVideoSettings(CaptureDeviceLayer& layer, CaptureDeviceLayer::DeviceLister listDevices)
    : CardSettings(layer)
{
    // A lister handed in replaces the system's device list.
    for (const CaptureDeviceEntry& entry : listDevices ? listDevices() : captureDevices())
        devices_.append(entry.name);
    deviceIndex_ = readInteger(params(), keys::DshowSourceIndex);
    inputIndex_ = readInteger(params(), keys::DshowInputIndex);
    standardIndex_ = readInteger(params(), keys::DshowStandardIndex);
    sizeIndex_ = readInteger(params(), keys::DshowSizeIndex);
    compressorIndex_ = readInteger(params(), keys::DshowCompressorIndex);
    deinterlacing_ = readInteger(params(), keys::DshowDeinterlacing);
    aspect_ = panelAspect();
}

void DshowVideoSettings::chooseDevice(int index)
{
    deviceIndex_ = index;
    // The index is written before reapply, which reopens the layer from the keys. The size index
    // is then read back from the keys.
    writeInteger(params(), keys::DshowSourceIndex, index);
    layer().reapply();
    sizeIndex_ = readInteger(params(), keys::DshowSizeIndex);
}

QStringList DshowVideoSettings::inputs() const
{
    VideoDevice* device = openDevice();
    return device ? device->inputs() : QStringList();
}

int DshowVideoSettings::inputIndex() const
{
    VideoDevice* device = openDevice();
    // With no open device, the cached index is shown.
    return device ? device->currentInput() : inputIndex_;
}

void DshowVideoSettings::chooseInput(int index)
{
    inputIndex_ = index;
    if (VideoDevice* device = openDevice())
        device->selectInput(index);
}

QStringList DshowVideoSettings::standards() const
{
    QStringList names;
    if (VideoDevice* device = openDevice()) {
        for (const DeviceStandard& standard : device->standards())
            names.append(standard.name);
    }
    return names;
}

int DshowVideoSettings::standardIndex() const
{
    if (VideoDevice* device = openDevice()) {
        const QList<DeviceStandard> standards = device->standards();
        for (int index = 0; index < standards.size(); ++index) {
            // The first standard whose id matches the device's current one gives the index. With
            // no match or no open device, the cached index is used.
            if (standards[index].id == device->currentStandard())
                return index;
        }
    }
    return standardIndex_;
}

void DshowVideoSettings::chooseStandard(int index)
{
    // The index is remembered even when no device is open or it is out of range; only a valid
    // index reaches the device.
    standardIndex_ = index;
    VideoDevice* device = openDevice();
    if (!device)
        return;
    const QList<DeviceStandard> standards = device->standards();
    if (index >= 0 && index < standards.size())
        device->selectStandard(standards[index].id);
}

QStringList DshowVideoSettings::sizes() const
{
    QStringList texts;
    if (VideoDevice* device = openDevice()) {
        for (const QSize& size : device->frameSizes())
            texts.append(QStringLiteral("%1 X %2").arg(size.width()).arg(size.height()));
    }
    return texts;
}

void DshowVideoSettings::chooseSize(int index)
{
    sizeIndex_ = index;
    VideoDevice* device = openDevice();
    if (!device)
        return;
    const QList<QSize> sizes = device->frameSizes();
    if (index >= 0 && index < sizes.size())
        device->setFrameSize(sizes[index]);
}

void DshowVideoSettings::startPreview()
{
    layer().reapply();
}

void DshowVideoSettings::stopPreview()
{
    layer().shutDown();
}

QStringList DshowVideoSettings::compressors() const
{
    return videoEncoderNames();
}

QString DshowVideoSettings::captureDelayText() const
{
    return QString::number(readInteger(params(), keys::CaptureDelay));
}

void DshowVideoSettings::confirm(const QString& captureDelayText)
{
    bool isNumber = false;
    // Surrounding spaces are ignored: " 250 " gives 250, while "abc" or "-5" throws before any key
    // is written.
    const int delay = captureDelayText.trimmed().toInt(&isNumber);
    if (!isNumber || delay < 0)
        throw Error(ErrorCode::InvalidArgument, QStringLiteral("采集延时必须是不小于0的整数（毫秒）!"));
    // Both changes are judged against the stored keys before those keys are overwritten.
    const bool newDeinterlacing = deinterlacing_ != readInteger(params(), keys::DshowDeinterlacing);
    const bool newAspect = aspect_ != panelAspect();
    writeInteger(params(), keys::DshowSourceIndex, deviceIndex_);
    // Input and standard come from the open device when there is one, so what the device actually
    // took is stored.
    writeInteger(params(), keys::DshowInputIndex, inputIndex());
    writeInteger(params(), keys::DshowSizeIndex, sizeIndex_);
    writeInteger(params(), keys::DshowStandardIndex, standardIndex());
    writeInteger(params(), keys::DshowCompressorIndex, compressorIndex_);
    writeInteger(params(), keys::DshowDeinterlacing, deinterlacing_);
    writeInteger(params(), keys::CaptureDelay, delay);
    writeInteger(params(), keys::VideoPanelAspect, aspect_);
    // Only a changed deinterlacing mode reopens the device, and only a changed ratio lays out the
    // panel again.
    if (newDeinterlacing)
        layer().reapply();
    if (newAspect)
        layOutPanel();
    saveConfig();
}

}  // namespace rezori
