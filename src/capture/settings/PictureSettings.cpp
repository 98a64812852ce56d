/*
 * Gives the settings windows the open capture device's picture controls. Every call first asks
 * openDevice() for the layer's device; when there is none or it is closed, reads give nullopt,
 * setAutomatic gives false and writes do nothing.
 */
#include "capture/settings/PictureSettings.h"

#include "capture/CaptureDeviceLayer.h"

namespace rezori {

VideoDevice* PictureSettings::openDevice() const
{
    VideoDevice* device = layer_.device();
    // A device that exists but is closed counts as absent, so no control is touched before it
    // opens or after it closes.
    return device && device->isOpen() ? device : nullptr;
}

bool PictureSettings::isDeviceOpen() const
{
    return openDevice() != nullptr;
}

std::optional<ControlRange> PictureSettings::range(PictureProperty property) const
{
    VideoDevice* device = openDevice();
    return device ? device->control(property) : std::nullopt;
}

std::optional<int> PictureSettings::set(PictureProperty property, int value)
{
    VideoDevice* device = openDevice();
    return device ? device->setControl(property, value) : std::nullopt;
}

void PictureSettings::set(std::span<const PictureValue> values)
{
    // Each result is dropped, and a value that fails does not stop the ones after it.
    for (const PictureValue& value : values)
        set(value.property, value.value);
}

std::optional<int> PictureSettings::restoreDefault(PictureProperty property)
{
    // The range is read first so the default comes from the device; the result is nullopt when no
    // range is available.
    const std::optional<ControlRange> current = range(property);
    return current ? set(property, current->defaultValue) : std::nullopt;
}

std::optional<bool> PictureSettings::isAutomatic(PictureProperty property) const
{
    VideoDevice* device = openDevice();
    return device ? device->isAutomatic(property) : std::nullopt;
}

bool PictureSettings::setAutomatic(PictureProperty property, bool automatic)
{
    VideoDevice* device = openDevice();
    return device && device->setAutomatic(property, automatic);
}

}  // namespace rezori
