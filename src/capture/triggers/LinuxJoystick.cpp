/*
 * Reads js_event records from a joystick device that is opened without blocking on the first read.
 * Each call collects every queued event and maps errno values to JoystickError. A failed open
 * leaves fd_ at -1, so the next read tries to open the device again.
 */
#include "capture/triggers/LinuxJoystick.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace rezori {

LinuxJoystick::LinuxJoystick(QString device) : device_(std::move(device)) { }

LinuxJoystick::~LinuxJoystick()
{
    if (fd_ >= 0)
        ::close(fd_);
}

JoystickEventSource::Events LinuxJoystick::read()
{
    if (fd_ < 0) {
        fd_ = ::open(QFile::encodeName(device_).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd_ < 0)
            return {{}, errorFor(errno)};
    }
    Events events;
    js_event event {};
    // Drains the queue. EINTR retries, and EAGAIN ends a normal read. A short or zero-byte read
    // becomes InvalidParameters, and any other error goes through errorFor. Events read before an
    // error are still returned with it.
    for (;;) {
        const ssize_t got = ::read(fd_, &event, sizeof event);
        if (got == ssize_t(sizeof event)) {
            events.events.push_back(event);
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && errno != EAGAIN)
            events.error = errorFor(errno);
        else if (got >= 0 && got != ssize_t(sizeof event))
            events.error = JoystickError::InvalidParameters;
        return events;
    }
}

JoystickError LinuxJoystick::errorFor(int error)
{
    switch (error) {
    case ENOENT:
        // No device node: either the joystick driver is not loaded or no
        // joystick is plugged in.
        return QFileInfo::exists(QStringLiteral("/sys/module/joydev")) ? JoystickError::Unplugged
                                                                       : JoystickError::NoDriver;
    case ENODEV:
    case ENXIO:
        return JoystickError::Unplugged;
    case EINVAL:
        return JoystickError::InvalidParameters;
    default:
        return JoystickError::Unknown;
    }
}

}  // namespace rezori
