/*
 * Backs the VT card window. Standard, size text, MPEG4 and sharpness are members read from the
 * stored keys at construction, while port, interlacing and stretching are read live. Choices act
 * on the open card through the device or PictureSettings, and save() writes the members and the
 * card's current picture values to the keys. Port and interlacing changes reopen the card through
 * reapplyKeepingChoices(), which captures the unsaved choices first and puts them back afterwards.
 */
#include "capture/settings/VtVideoSettings.h"

#include "capture/CaptureDeviceLayer.h"
#include "capture/PanelLayout.h"
#include "capture/VideoKeys.h"
#include "capture/VideoPorts.h"
#include "capture/VideoSizes.h"

#include <algorithm>
#include <vector>

namespace rezori {

namespace {

// Pairs each picture control with the key that save() writes its current device value to.
struct StoredPicture {
    PictureProperty property;
    const ConfigKey& key;
};

const StoredPicture kPictureKeys[] = {
    {PictureProperty::Brightness, keys::VtBrightness},
    {PictureProperty::Contrast, keys::VtContrast},
    {PictureProperty::Hue, keys::VtHue},
    {PictureProperty::Saturation, keys::VtSaturation},
};

// A stored size found in vtWindowSizes() shows its list text; otherwise a size of 1024 × 768, for
// example, becomes "1024 X 768".
QString sizeEntry(QSize size)
{
    for (const NamedSize& entry : vtWindowSizes()) {
        if (entry.size == size)
            return QString::fromLatin1(entry.text);
    }
    return QStringLiteral("%1 X %2").arg(size.width()).arg(size.height());
}

}  // namespace

VtVideoSettings::VtVideoSettings(CaptureDeviceLayer& layer) : CardSettings(layer)
{
    standard_ = readInteger(params(), keys::VtStandard);
    sizeText_ = sizeEntry(QSize(readInteger(params(), keys::VtImageWidth), readInteger(params(), keys::VtImageHeight)));
    mpeg4_ = readBool(params(), keys::VtRecordMpeg4);
    // Clamped so that an out-of-range stored value shows as 0 or kVtSharpnessMaximum.
    sharpness_ = std::clamp(readInteger(params(), keys::VtSharpness), 0, kVtSharpnessMaximum);
}

int VtVideoSettings::port() const
{
    if (VideoDevice* device = openDevice()) {
        const QStringList inputs = device->inputs();
        for (int port = 0; port < int(vtPorts().size()); ++port) {
            // The first port whose mapped input equals the device's current input wins; when none
            // matches, the stored port is returned.
            if (inputForPort(vtPorts(), port, inputs) == device->currentInput())
                return port;
        }
    }
    return readInteger(params(), keys::VtInputPort);
}

void VtVideoSettings::choosePort(int port)
{
    writeInteger(params(), keys::VtInputPort, port);
    reapplyKeepingChoices();
    saveConfig();
}

void VtVideoSettings::chooseStandard(int index)
{
    // Kept only in the member until save(); the card gets it now if it is open.
    standard_ = index;
    applyStandard();
}

void VtVideoSettings::applyStandard()
{
    VideoDevice* device = openDevice();
    if (const V4l2StandardId standard = vtStandard(standard_).v4l2; device && standard != 0)
        device->selectStandard(standard);
}

void VtVideoSettings::chooseSize(const QString& text)
{
    sizeText_ = text;
    // Remembered so that reapplyKeepingChoices() can set the size again after the card reopens.
    chosenSize_ = vtStoredSize(text);
    applySize(*chosenSize_);
}

void VtVideoSettings::applySize(QSize size)
{
    if (VideoDevice* device = openDevice()) {
        device->setFrameSize(size);
        emit layer().panelSizeChanged(vtOpenedPanelSize(size));
    }
}

bool VtVideoSettings::stretches() const
{
    return layer().stretchesPicture();
}

void VtVideoSettings::setStretches(bool stretch)
{
    layer().setStretchesPicture(stretch);
}

bool VtVideoSettings::interlaced() const
{
    return readBool(params(), keys::VtInterlacedDisplay);
}

void VtVideoSettings::setInterlaced(bool interlaced)
{
    writeBool(params(), keys::VtInterlacedDisplay, interlaced);
    reapplyKeepingChoices();
    saveConfig();
}

void VtVideoSettings::setSharpness(int value)
{
    sharpness_ = std::clamp(value, 0, kVtSharpnessMaximum);
    applySharpness();
}

void VtVideoSettings::applySharpness()
{
    if (const std::optional<ControlRange> range = picture().range(PictureProperty::Sharpness))
        picture().set(PictureProperty::Sharpness, vtSharpnessToDevice(sharpness_, *range));
}

void VtVideoSettings::reapplyKeepingChoices()
{
    // Current picture values are read before reapply(), which reopens the card with the stored
    // keys and would otherwise lose the unsaved changes.
    std::vector<PictureValue> values;
    for (const StoredPicture& stored : kPictureKeys) {
        if (const std::optional<ControlRange> range = picture().range(stored.property))
            values.push_back({stored.property, range->current});
    }
    const bool stretch = stretches();
    // The card opens with the stored keys; what the window has chosen since
    // goes back on top.
    layer().reapply();
    setStretches(stretch);
    applyStandard();
    if (chosenSize_)
        applySize(*chosenSize_);
    picture().set(values);
    applySharpness();
}

void VtVideoSettings::restoreDefaults()
{
    for (const StoredPicture& stored : kPictureKeys)
        picture().restoreDefault(stored.property);
    // The port is written only while the card is open; otherwise port() would just return the
    // stored value.
    if (!isDeviceOpen())
        return;
    writeInteger(params(), keys::VtInputPort, port());
    saveConfig();
}

void VtVideoSettings::save()
{
    writeInteger(params(), keys::VtStandard, standard_);
    for (const StoredPicture& stored : kPictureKeys) {
        // Picture values are written only for controls the open card reports; while the card is
        // closed, the stored values stay.
        if (const std::optional<ControlRange> range = picture().range(stored.property))
            writeInteger(params(), stored.key, range->current);
    }
    const QSize size = vtStoredSize(sizeText_);
    writeInteger(params(), keys::VtImageWidth, size.width());
    writeInteger(params(), keys::VtImageHeight, size.height());
    writeBool(params(), keys::VtRecordMpeg4, mpeg4_);
    writeBool(params(), keys::VtScaleToScreen, stretches());
    // Stored on the window's 0..kVtSharpnessMaximum scale, not the device's.
    writeInteger(params(), keys::VtSharpness, sharpness_);
    saveConfig();
}

}  // namespace rezori
