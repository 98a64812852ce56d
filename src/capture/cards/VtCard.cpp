/*
 * Turns the VT keys into a source request and device settings. sourceRequest takes the frame size
 * from the width and height keys and maps the interlaced flag to one of two deinterlace modes.
 * configure then sets the input for a port, the standard, the four picture values and sharpness,
 * in that order, on the opened device. The panel size and stretching are read straight from keys.
 */
#include "capture/DeinterlaceMode.h"
#include "capture/VideoDevice.h"
#include "capture/VideoKeys.h"
#include "capture/cards/CardAdapter.h"

namespace rezori {

namespace {

// A picture value from its key, clamped to the device's range.
void applyStoredControl(TSystemParams& params, VideoDevice& device, PictureProperty property, const ConfigKey& key)
{
    device.setControl(property, readInteger(params, key));
}

// The VT-220/230/330 card: frame size, port, standard, the four picture
// values and sharpness from "/config/video"; interlaced or progressive
// display; stretched to the panel or shown at its own size.
class VtCard : public CardAdapter {
public:
    VtCard() : CardAdapter(CardKind::Vt) { }

    SourceRequest sourceRequest(TSystemParams& params, const QString& device) const override
    {
        SourceRequest request;
        request.device = device;
        request.frameSize = QSize(readInteger(params, keys::VtImageWidth), readInteger(params, keys::VtImageHeight));
        // The flag chooses between the two fixed VT modes, not an index from the key.
        request.deinterlace = readBool(params, keys::VtInterlacedDisplay) ? kVtInterlacedMode : kVtProgressiveMode;
        return request;
    }

    void configure(TSystemParams& params, VideoDevice& device, std::optional<int> port) const override
    {
        // An explicit port overrides the stored one. When no device input matches the port, the
        // current input stays.
        const int chosen = port.value_or(readInteger(params, keys::VtInputPort));
        if (const std::optional<int> input = inputForPort(vtPorts(), chosen, device.inputs()))
            device.selectInput(*input);
        // A standard whose V4L2 id is 0 is skipped, so the device keeps its current standard.
        if (const V4l2StandardId standard = vtStandard(readInteger(params, keys::VtStandard)).v4l2)
            device.selectStandard(standard);
        applyStoredControl(params, device, PictureProperty::Brightness, keys::VtBrightness);
        applyStoredControl(params, device, PictureProperty::Contrast, keys::VtContrast);
        applyStoredControl(params, device, PictureProperty::Hue, keys::VtHue);
        applyStoredControl(params, device, PictureProperty::Saturation, keys::VtSaturation);
        // Sharpness is set only when the device reports a range for it, and vtSharpnessToDevice
        // converts the stored value into that range.
        if (const std::optional<ControlRange> sharpness = device.control(PictureProperty::Sharpness))
            device.setControl(
                PictureProperty::Sharpness, vtSharpnessToDevice(readInteger(params, keys::VtSharpness), *sharpness));
    }

    std::span<const VideoPort> ports() const override { return vtPorts(); }

    bool stretchesPicture(TSystemParams& params) const override { return readBool(params, keys::VtScaleToScreen); }

    std::optional<QSize> openedPanelSize(TSystemParams& params) const override
    {
        // One pixel wider and taller than the stored image: 720×576 gives 721×577.
        return QSize(readInteger(params, keys::VtImageWidth), readInteger(params, keys::VtImageHeight)) + QSize(1, 1);
    }
};

}  // namespace

std::unique_ptr<CardAdapter> makeVtCardAdapter()
{
    return std::make_unique<VtCard>();
}

}  // namespace rezori
