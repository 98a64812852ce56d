/*
 * Gives each card's settings window the layer's configuration and its open device, and stores the
 * panel's aspect ratio.
 */
#include "capture/settings/CardSettings.h"

#include "capture/CaptureDeviceLayer.h"
#include "capture/PanelLayout.h"
#include "capture/VideoKeys.h"

namespace rezori {

CardSettings::CardSettings(CaptureDeviceLayer& layer) : layer_(layer), picture_(layer)
{
}

TSystemParams& CardSettings::params() const
{
    return layer_.params();
}

QString CardSettings::namedSource() const
{
    return readString(params(), keys::VideoDevice).trimmed();
}

int CardSettings::panelAspect() const
{
    const int stored = readInteger(params(), keys::VideoPanelAspect);
    // A stored value out of the name table's range, such as -1, falls back to 0.
    return stored >= 0 && stored < int(std::size(kAspectRatioNames)) ? stored : 0;
}

void CardSettings::storePanelAspect(int aspectIndex)
{
    writeInteger(params(), keys::VideoPanelAspect, aspectIndex);
    // The panel is laid out before saving, so a save that throws still leaves the new ratio shown.
    layOutPanel();
    saveConfig();
}

VideoDevice* CardSettings::openDevice() const
{
    VideoDevice* device = layer_.device();
    // A device that exists but is closed is treated as absent.
    return device && device->isOpen() ? device : nullptr;
}

void CardSettings::saveConfig() const
{
    params().Save();
}

void CardSettings::layOutPanel() const
{
    // The signal carries the panel size the layer derives from the stored keys.
    emit layer_.panelSizeChanged(layer_.handedPanelSize());
}

}  // namespace rezori
