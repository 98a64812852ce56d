#pragma once

#include "capture/CaptureDeviceLayer.h"
#include "capture/OverlaySettings.h"
#include "capture/settings/CardSettings.h"

#include <QStringList>

namespace rezori {

// The SDK3000 card's window "视频设置(SDK3000)". Card, standard, automatic
// standard, port, size, overlay display, sound recording and compressor are
// stored at once; the five picture values act on the card at once; the
// frame rate and the text and clock overlays are stored by confirm()
// ("确定(&O)").
class Sdk3000VideoSettings : public CardSettings {
public:
    // Without a lister the machine's capture devices are listed from /dev.
    explicit Sdk3000VideoSettings(CaptureDeviceLayer& layer, CaptureDeviceLayer::DeviceLister listDevices = {});

    // "共检测到 " and the number of capture devices.
    QString cardCountText() const;
    // The capture devices by their driver names; "DefaultCard" indexes them.
    QStringList cards() const { return cards_; }
    int card() const;
    // Stores the card number and connects that card.
    void chooseCard(int card);

    QString standard() const;
    // Stores a name of sdk3000Standards() and sets it on the card unless the
    // card chooses its standard; a name not in the list changes nothing.
    void chooseStandard(const QString& name);
    // "AutoSelectVideoStandard": the card chooses; turned off, the stored
    // standard is set.
    bool choosesStandardItself() const;
    void setChoosesStandardItself(bool automatic);

    // 0..3 AV1..AV4, 4 S_VIDEO: stored and switched at once.
    int port() const;
    void choosePort(int port);

    // Stored as text such as "720 * 576"; the next connection uses it.
    QString sizeText() const;
    void chooseSize(const QString& text);

    // "启用Overlay模式": stored, and the card connected again.
    bool usesOverlay() const;
    void setUsesOverlay(bool overlay);

    // "录制音频".
    bool recordsAudio() const;
    void setRecordsAudio(bool record);

    // The machine's video encoders with the stored name kept.
    QStringList compressors() const;
    QString compressor() const;
    void chooseCompressor(const QString& name);

    int frameRate() const;

    Sdk3000Overlays overlays() const;
    // Stores the overlays and connects the card again, which draws them.
    void applyOverlays(const Sdk3000Overlays& overlays);

    // "默认(D)": brightness 128, contrast 68, saturation 64, hue 0,
    // sharpness −5, each clamped to the card's range.
    void restorePictureDefaults();
    // "确定(&O)": stores the frame rate and the overlays and connects the
    // card again with them.
    void confirm(int frameRate, const Sdk3000Overlays& overlays);

private:
    void applyStandard();

    QStringList cards_;
};

}  // namespace rezori
