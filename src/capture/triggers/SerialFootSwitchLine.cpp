/*
 * Opens the foot-switch serial port with fixed line settings and reports the CTS pin. Configured
 * Windows COM names are mapped to Linux ttyS devices.
 */
#include "capture/triggers/SerialFootSwitchLine.h"

#include <QRegularExpression>

namespace rezori {

QString SerialFootSwitchLine::deviceFor(const QString& configured)
{
    static const QRegularExpression windowsName(QStringLiteral("^COM([1-9][0-9]*)$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = windowsName.match(configured.trimmed());
    if (match.hasMatch())
        return QStringLiteral("/dev/ttyS%1").arg(match.captured(1).toInt() - 1);
    return configured.trimmed();
}

bool SerialFootSwitchLine::open(const QString& port)
{
    port_.setPortName(deviceFor(port));
    if (!port_.open(QIODevice::ReadWrite))
        return false;
    // The settings are applied in order and stop at the first failure. A port that opened but
    // could not be configured is closed, so a false return leaves nothing open.
    const bool configured = port_.setBaudRate(QSerialPort::Baud9600) && port_.setDataBits(QSerialPort::Data8)
        && port_.setParity(QSerialPort::NoParity) && port_.setStopBits(QSerialPort::OneStop)
        && port_.setFlowControl(QSerialPort::NoFlowControl) && port_.setDataTerminalReady(true)
        && port_.setRequestToSend(true);
    if (!configured)
        port_.close();
    return configured;
}

std::optional<bool> SerialFootSwitchLine::clearToSend()
{
    if (!port_.isOpen())
        return std::nullopt;
    const QSerialPort::PinoutSignals pins = port_.pinoutSignals();
    // pinoutSignals has no failure value of its own, so the port's error state is checked after
    // the call. A resource error means the line is lost.
    if (port_.error() == QSerialPort::ResourceError)
        return std::nullopt;
    return pins.testFlag(QSerialPort::ClearToSendSignal);
}

}  // namespace rezori
