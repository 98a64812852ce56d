#include "capture/cards/CardAdapter.h"

namespace rezori {

namespace {

// The OK series card and the VT-133 HD card keep no settings keys of their
// own for the picture: their driver's settings stay with the driver, and the
// panel stretches the picture.
class PlainCard final : public CardAdapter {
public:
    explicit PlainCard(CardKind kind) : CardAdapter(kind) { }
};

}  // namespace

SourceRequest CardAdapter::sourceRequest(TSystemParams&, const QString& device) const
{
    SourceRequest request;
    request.device = device;
    return request;
}

void CardAdapter::configure(TSystemParams&, VideoDevice&, std::optional<int>) const
{
}

std::unique_ptr<CardAdapter> makeCardAdapter(CardKind kind)
{
    switch (kind) {
    case CardKind::Vt:
        return makeVtCardAdapter();
    case CardKind::Ok:
    case CardKind::Vt133:
        return std::make_unique<PlainCard>(kind);
    case CardKind::Sdk3000:
        return makeSdk3000CardAdapter();
    case CardKind::DirectShow:
        return makeDshowCardAdapter();
    case CardKind::Dgc133:
        return makeDgc133CardAdapter();
    }
    return nullptr;
}

}  // namespace rezori
