#pragma once

#include "capture/triggers/FootSwitch.h"
#include "capture/triggers/Joystick.h"

#include <memory>

namespace rezori {

// Where the foot switch and the joystick are read from: the serial port and
// /dev/input/js0, or fakes in tests.
struct CaptureTriggerSources {
    std::unique_ptr<FootSwitchLine> footSwitch;
    std::unique_ptr<JoystickEventSource> joystick;

    static CaptureTriggerSources devices();
};

}  // namespace rezori
