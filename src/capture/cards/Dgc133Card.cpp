#include "capture/VideoKeys.h"
#include "capture/cards/CardAdapter.h"

namespace rezori {

namespace {

// The DGC133 HD card: one input of the card ("dgc133inputNumber") at its own
// size. Stills come from the live frames in memory, so the library and batch
// file ways of writing a still ("dgc133cap_useNeiFunc") come to the same;
// "dgc133capLog" writes each still to the log.
class Dgc133Card : public CardAdapter {
public:
    Dgc133Card() : CardAdapter(CardKind::Dgc133) { }

    const ConfigKey* deviceIndexKey() const override { return &keys::Dgc133Input; }
    bool logsGrabs(TSystemParams& params) const override { return readBool(params, keys::Dgc133CaptureLog); }
};

}  // namespace

std::unique_ptr<CardAdapter> makeDgc133CardAdapter()
{
    return std::make_unique<Dgc133Card>();
}

}  // namespace rezori
