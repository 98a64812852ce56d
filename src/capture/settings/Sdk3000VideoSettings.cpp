/*
 * Backs the SDK3000 card window. Each choose or set method writes one key into the station
 * parameters, acts on the card if needed, then saves config.xml. Acting means one of three things:
 * layer().reapply() to connect the card again from the keys, a direct call on the open device for
 * standard and port, or nothing for values used at the next connection. The picture defaults go
 * through PictureSettings and are not stored.
 */
#include "capture/settings/Sdk3000VideoSettings.h"

#include "capture/VideoKeys.h"
#include "capture/VideoPorts.h"
#include "capture/VideoStandards.h"
#include "capture/settings/VideoEncoders.h"

namespace rezori {

namespace {

// Written through PictureSettings::set, so nothing happens while the card is closed.
constexpr PictureValue kPictureDefaults[] = {
    {PictureProperty::Brightness, 128},
    {PictureProperty::Contrast, 68},
    {PictureProperty::Saturation, 64},
    {PictureProperty::Hue, 0},
    {PictureProperty::Sharpness, -5},
};

}  // namespace

Sdk3000VideoSettings::Sdk3000VideoSettings(CaptureDeviceLayer& layer, CaptureDeviceLayer::DeviceLister listDevices)
    : CardSettings(layer)
{
    // An empty lister falls back to captureDevices(). Only the names are kept, in the lister's
    // order, which is the order the stored card number indexes.
    for (const CaptureDeviceEntry& entry : listDevices ? listDevices() : captureDevices())
        cards_.append(entry.name);
}

QString Sdk3000VideoSettings::cardCountText() const
{
    // With two devices this gives "共检测到 2".
    return QStringLiteral("共检测到 ") + QString::number(cards_.size());
}

int Sdk3000VideoSettings::card() const
{
    return readInteger(params(), keys::Sdk3000Card);
}

void Sdk3000VideoSettings::chooseCard(int card)
{
    writeInteger(params(), keys::Sdk3000Card, card);
    // The key is written before reapply() because the layer connects the card named by the key in
    // memory.
    layer().reapply();
    saveConfig();
}

QString Sdk3000VideoSettings::standard() const
{
    return readString(params(), keys::Sdk3000Standard);
}

void Sdk3000VideoSettings::chooseStandard(const QString& name)
{
    const std::optional<Sdk3000Standard> standard = sdk3000Standard(name);
    // An unknown name returns before anything is written or saved.
    if (!standard)
        return;
    writeString(params(), keys::Sdk3000Standard, name);
    applyStandard();
    saveConfig();
}

void Sdk3000VideoSettings::applyStandard()
{
    VideoDevice* device = openDevice();
    // Skipped while the card is closed or chooses its own standard.
    if (!device || choosesStandardItself())
        return;
    const std::optional<Sdk3000Standard> standard = sdk3000Standard(this->standard());
    // A standard whose v4l2 id is 0 has nothing to select, so the card is left as it is.
    if (standard && standard->v4l2 != 0)
        device->selectStandard(standard->v4l2);
}

bool Sdk3000VideoSettings::choosesStandardItself() const
{
    return readBool(params(), keys::Sdk3000AutoStandard);
}

void Sdk3000VideoSettings::setChoosesStandardItself(bool automatic)
{
    writeBool(params(), keys::Sdk3000AutoStandard, automatic);
    // Turning automatic off sets the stored standard on the card at once; turning it on changes
    // nothing on the card.
    applyStandard();
    saveConfig();
}

int Sdk3000VideoSettings::port() const
{
    return readInteger(params(), keys::Sdk3000InputPort);
}

void Sdk3000VideoSettings::choosePort(int port)
{
    writeInteger(params(), keys::Sdk3000InputPort, port);
    if (VideoDevice* device = openDevice()) {
        // The port number maps to an entry of the device's own input list. With no match, or with
        // the card closed, the port is only stored.
        if (const std::optional<int> input = inputForPort(sdk3000Ports(), port, device->inputs()))
            device->selectInput(*input);
    }
    saveConfig();
}

QString Sdk3000VideoSettings::sizeText() const
{
    return readString(params(), keys::Sdk3000VideoSize);
}

void Sdk3000VideoSettings::chooseSize(const QString& text)
{
    writeString(params(), keys::Sdk3000VideoSize, text);
    // There is no device call here; the size takes effect when the card is next connected.
    saveConfig();
}

bool Sdk3000VideoSettings::usesOverlay() const
{
    return readBool(params(), keys::Sdk3000UseOverlay);
}

void Sdk3000VideoSettings::setUsesOverlay(bool overlay)
{
    writeBool(params(), keys::Sdk3000UseOverlay, overlay);
    layer().reapply();
    saveConfig();
}

bool Sdk3000VideoSettings::recordsAudio() const
{
    return readBool(params(), keys::Sdk3000RecordAudio);
}

void Sdk3000VideoSettings::setRecordsAudio(bool record)
{
    writeBool(params(), keys::Sdk3000RecordAudio, record);
    saveConfig();
}

QStringList Sdk3000VideoSettings::compressors() const
{
    return videoEncoderNamesKeeping(compressor());
}

QString Sdk3000VideoSettings::compressor() const
{
    return readString(params(), keys::Sdk3000Compressor);
}

void Sdk3000VideoSettings::chooseCompressor(const QString& name)
{
    writeString(params(), keys::Sdk3000Compressor, name);
    saveConfig();
}

int Sdk3000VideoSettings::frameRate() const
{
    return readInteger(params(), keys::Sdk3000FrameRate);
}

Sdk3000Overlays Sdk3000VideoSettings::overlays() const
{
    return readSdk3000Overlays(params());
}

void Sdk3000VideoSettings::applyOverlays(const Sdk3000Overlays& overlays)
{
    writeSdk3000Overlays(params(), overlays);
    layer().reapply();
    saveConfig();
}

void Sdk3000VideoSettings::restorePictureDefaults()
{
    picture().set(kPictureDefaults);
}

void Sdk3000VideoSettings::confirm(int frameRate, const Sdk3000Overlays& overlays)
{
    writeInteger(params(), keys::Sdk3000FrameRate, frameRate);
    // applyOverlays writes the overlays, reconnects and saves, so the frame rate written just
    // before is saved together with them.
    applyOverlays(overlays);
}

}  // namespace rezori
