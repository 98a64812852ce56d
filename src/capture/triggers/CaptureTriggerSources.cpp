/*
 * Builds the real trigger sources, a serial foot-switch line and a LinuxJoystick on its default
 * device, both owned by the returned struct.
 */
#include "capture/triggers/CaptureTriggerSources.h"

#include "capture/triggers/LinuxJoystick.h"
#include "capture/triggers/SerialFootSwitchLine.h"

namespace rezori {

CaptureTriggerSources CaptureTriggerSources::devices()
{
    return {std::make_unique<SerialFootSwitchLine>(), std::make_unique<LinuxJoystick>()};
}

}  // namespace rezori
