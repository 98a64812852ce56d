#pragma once

#include "capture/CaptureDeviceLayer.h"
#include "capture/settings/CardSettings.h"

#include <QStringList>

namespace rezori {

// The window "DS视频设置" of the kind that takes any capture device: device,
// input, standard and size act at once; everything is stored by confirm()
// ("确定") as list indexes.
class DshowVideoSettings : public CardSettings {
public:
    // Without a lister the machine's capture devices are listed from /dev.
    explicit DshowVideoSettings(CaptureDeviceLayer& layer, CaptureDeviceLayer::DeviceLister listDevices = {});

    // The machine's capture devices by their driver names.
    QStringList devices() const { return devices_; }
    int deviceIndex() const { return deviceIndex_; }
    // Opens the device for this run. The layer takes the device from
    // "ds_VideoSourceIndex", so the key changes in memory at once;
    // confirm() saves it.
    void chooseDevice(int index);

    // The open device's lists; empty while it is not open. The indexes are
    // the device's current ones, the stored ones while it is not open.
    QStringList inputs() const;
    int inputIndex() const;
    void chooseInput(int index);
    // Empty when the device has no selectable analog standards.
    QStringList standards() const;
    int standardIndex() const;
    void chooseStandard(int index);
    // "W X H", largest first.
    QStringList sizes() const;
    int sizeIndex() const { return sizeIndex_; }
    void chooseSize(int index);

    // "启动预览" opens and starts the device, "停止预览" closes it.
    void startPreview();
    void stopPreview();

    QStringList compressors() const;
    int compressorIndex() const { return compressorIndex_; }
    void chooseCompressor(int index) { compressorIndex_ = index; }
    // Index into deinterlaceModes().
    int deinterlacing() const { return deinterlacing_; }
    void chooseDeinterlacing(int index) { deinterlacing_ = index; }
    // "宽高比": 0 = 4:3, 1 = 16:9, 2 = 16:10.
    int aspect() const { return aspect_; }
    void chooseAspect(int index) { aspect_ = index; }
    // Milliseconds waited after a still is asked for.
    QString captureDelayText() const;

    // "确定": stores every index, the deinterlacing mode, the capture delay
    // and the aspect ratio and saves config.xml; the device is opened again
    // for a new deinterlacing mode and the panel laid out for a new ratio.
    // Throws Error, storing nothing, when the delay is not a whole number of
    // milliseconds of 0 or more.
    void confirm(const QString& captureDelayText);

private:
    QStringList devices_;
    int deviceIndex_ = 0;
    int inputIndex_ = 0;
    int standardIndex_ = 0;
    int sizeIndex_ = 0;
    int compressorIndex_ = 0;
    int deinterlacing_ = 0;
    int aspect_ = 0;
};

}  // namespace rezori
