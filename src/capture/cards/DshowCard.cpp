#include "capture/VideoDevice.h"
#include "capture/VideoKeys.h"
#include "capture/cards/CardAdapter.h"

namespace rezori {

namespace {

// Any capture device: device, input, standard and size are indexes into the
// lists the device offers, as the settings window shows them; the
// deinterlacing mode is an index into deinterlaceModes().
class DshowCard : public CardAdapter {
public:
    DshowCard() : CardAdapter(CardKind::DirectShow) { }

    SourceRequest sourceRequest(TSystemParams& params, const QString& device) const override
    {
        SourceRequest request;
        request.device = device;
        request.deinterlace = readInteger(params, keys::DshowDeinterlacing);
        return request;
    }

    void configure(TSystemParams& params, VideoDevice& device, std::optional<int>) const override
    {
        const int input = readInteger(params, keys::DshowInputIndex);
        if (input >= 0 && input < device.inputs().size())
            device.selectInput(input);
        const QList<DeviceStandard> standards = device.standards();
        const int standard = readInteger(params, keys::DshowStandardIndex);
        if (standard >= 0 && standard < standards.size())
            device.selectStandard(standards[standard].id);
        const QList<QSize> sizes = device.frameSizes();
        const int size = readInteger(params, keys::DshowSizeIndex);
        if (size >= 0 && size < sizes.size())
            device.setFrameSize(sizes[size]);
    }

    const ConfigKey* deviceIndexKey() const override { return &keys::DshowSourceIndex; }
};

}  // namespace

std::unique_ptr<CardAdapter> makeDshowCardAdapter()
{
    return std::make_unique<DshowCard>();
}

}  // namespace rezori
