#pragma once

#include "capture/CardKind.h"
#include "capture/SourceRequest.h"
#include "capture/VideoPorts.h"

#include <QSize>
#include <memory>
#include <optional>
#include <span>

namespace rezori {

class TSystemParams;
class VideoDevice;
struct ConfigKey;

// What one card kind does with its settings keys: which source to open and
// how, and what to set on the device once it is open (input port, standard,
// picture values). The device layer drives the sequence; the settings
// windows store the keys.
class CardAdapter {
public:
    virtual ~CardAdapter() = default;

    CardKind kind() const { return kind_; }

    // The source to open. `device` is the V4L2 device or test source the
    // station's "Device" key and the kind's own device choice name. By
    // default the device at its own size.
    virtual SourceRequest sourceRequest(TSystemParams& params, const QString& device) const;
    // Sets input, standard and stored picture values on the opened device.
    // `port` replaces the stored port for this once (the status-bar buttons).
    // By default nothing: the driver keeps what its settings window set.
    virtual void configure(TSystemParams& params, VideoDevice& device, std::optional<int> port) const;

    // The key holding the kind's own choice among the machine's capture
    // devices, or nullptr when it takes the first.
    virtual const ConfigKey* deviceIndexKey() const { return nullptr; }
    // The ports the kind selects by name; empty when it has none.
    virtual std::span<const VideoPort> ports() const { return {}; }
    // Whether the panel stretches the picture to its size at start.
    virtual bool stretchesPicture(TSystemParams&) const { return true; }
    // The panel size the layout is handed once the device is open, when the
    // kind sets one (the VT card: its frame size plus one).
    virtual std::optional<QSize> openedPanelSize(TSystemParams&) const { return std::nullopt; }
    // Whether each still frame is written to the log.
    virtual bool logsGrabs(TSystemParams&) const { return false; }

protected:
    explicit CardAdapter(CardKind kind) : kind_(kind) { }

private:
    CardKind kind_;
};

std::unique_ptr<CardAdapter> makeCardAdapter(CardKind kind);

std::unique_ptr<CardAdapter> makeVtCardAdapter();
std::unique_ptr<CardAdapter> makeSdk3000CardAdapter();
std::unique_ptr<CardAdapter> makeDshowCardAdapter();
std::unique_ptr<CardAdapter> makeDgc133CardAdapter();

}  // namespace rezori
