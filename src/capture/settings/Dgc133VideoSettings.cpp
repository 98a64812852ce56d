/*
 * Reads and stores the DGC133 window's two flags, saving config.xml on each change, and resets the
 * card by having the layer apply its settings again.
 */
#include "capture/settings/Dgc133VideoSettings.h"

#include "capture/CaptureDeviceLayer.h"
#include "capture/VideoKeys.h"

namespace rezori {

void Dgc133VideoSettings::resetCard()
{
    layer().reapply();
}

bool Dgc133VideoSettings::usesCardStill() const
{
    return readBool(params(), keys::Dgc133UseLibraryStill);
}

void Dgc133VideoSettings::setUsesCardStill(bool use)
{
    writeBool(params(), keys::Dgc133UseLibraryStill, use);
    // The save comes after the write, so a failed save throws while the value is already set.
    saveConfig();
}

bool Dgc133VideoSettings::logsStills() const
{
    return readBool(params(), keys::Dgc133CaptureLog);
}

void Dgc133VideoSettings::setLogsStills(bool log)
{
    writeBool(params(), keys::Dgc133CaptureLog, log);
    saveConfig();
}

}  // namespace rezori
