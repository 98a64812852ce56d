/*
 * Turns the SDK3000 keys into a source request and device settings: sourceRequest fixes size,
 * frame rate and overlays before the device opens. configure then picks the input for a port and,
 * unless the standard is left to the card, a standard.
 */
#include "capture/VideoDevice.h"
#include "capture/VideoKeys.h"
#include "capture/VideoSizes.h"
#include "capture/cards/CardAdapter.h"

namespace rezori {

namespace {

constexpr QSize kDefaultSize {720, 576};

// The SDK3000 card: card number, frame size, port, frame rate and standard
// from "/config/sdk3000", and the text and clock drawn into the picture.
class Sdk3000Card : public CardAdapter {
public:
    Sdk3000Card() : CardAdapter(CardKind::Sdk3000) { }

    SourceRequest sourceRequest(TSystemParams& params, const QString& device) const override
    {
        SourceRequest request;
        request.device = device;
        // Text that parseVideoSizeText cannot read falls back to 720×576.
        request.frameSize = parseVideoSizeText(readString(params, keys::Sdk3000VideoSize), kDefaultSize);
        // A stored rate of 0 or below becomes 1 frame per second.
        request.framesPerSecond = qMax(1, readInteger(params, keys::Sdk3000FrameRate));
        const Sdk3000Overlays overlays = readSdk3000Overlays(params);
        // An overlay is put into the request only when its show flag is set, so a hidden overlay
        // leaves the request's field empty.
        if (overlays.text.show)
            request.textOverlay = overlays.text;
        if (overlays.clock.show)
            request.clockOverlay = overlays.clock;
        return request;
    }

    void configure(TSystemParams& params, VideoDevice& device, std::optional<int> port) const override
    {
        // A port handed in wins over the stored port. inputForPort maps it to the device's input
        // index, and when it finds none the current input stays.
        const int chosen = port.value_or(readInteger(params, keys::Sdk3000InputPort));
        if (const std::optional<int> input = inputForPort(sdk3000Ports(), chosen, device.inputs()))
            device.selectInput(*input);
        // With the automatic standard on, the card keeps whatever standard it has.
        if (readBool(params, keys::Sdk3000AutoStandard))
            return;
        const std::optional<Sdk3000Standard> standard = sdk3000Standard(readString(params, keys::Sdk3000Standard));
        // An unknown standard name, or one whose V4L2 id is 0, leaves the standard untouched.
        if (standard && standard->v4l2 != 0)
            device.selectStandard(standard->v4l2);
    }

    const ConfigKey* deviceIndexKey() const override { return &keys::Sdk3000Card; }
    std::span<const VideoPort> ports() const override { return sdk3000Ports(); }
};

}  // namespace

std::unique_ptr<CardAdapter> makeSdk3000CardAdapter()
{
    return std::make_unique<Sdk3000Card>();
}

}  // namespace rezori
