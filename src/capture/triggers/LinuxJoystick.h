/*
 * Declares a joystick reader that owns a file descriptor, opened on the first read and closed in
 * the destructor.
 */
#pragma once

#include "capture/triggers/Joystick.h"

namespace rezori {

// /dev/input/jsN read without blocking.
class LinuxJoystick : public JoystickEventSource {
public:
    explicit LinuxJoystick(QString device = QStringLiteral("/dev/input/js0"));
    ~LinuxJoystick() override;
    Events read() override;

private:
    static JoystickError errorFor(int error);

    const QString device_;
    int fd_ = -1;
};

}  // namespace rezori
