#pragma once

#include "capture/triggers/FootSwitch.h"

#include <QSerialPort>

namespace rezori {

// The foot switch's serial port: 9600 baud, 8 data bits, no parity, one stop
// bit, with DTR and RTS raised because they feed the switch.
class SerialFootSwitchLine : public FootSwitchLine {
public:
    bool open(const QString& port) override;
    void close() override { port_.close(); }
    std::optional<bool> clearToSend() override;

    // The device for a configured port: the Windows names "COM1", "COM2" …
    // are the first, second … serial ports; other names are used as given.
    static QString deviceFor(const QString& configured);

private:
    QSerialPort port_;
};

}  // namespace rezori
