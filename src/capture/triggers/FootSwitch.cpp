/*
 * Polls the foot-switch line every 20 ms once a port opens, and turns CTS going active into
 * pressed() after the configured delay. A pending press is held in pressedAt_ until the delay has
 * passed, so further edges in that time add nothing. Opening a port lights the lamp through
 * setOpen. A failed read stops polling and turns the lamp off.
 */
#include "capture/triggers/FootSwitch.h"

#include "capture/still/StillKeys.h"
#include "core/log/DailyLog.h"

namespace rezori {

FootSwitch::FootSwitch(TSystemParams& params, std::unique_ptr<FootSwitchLine> line, Clock clock, QObject* parent)
    : QObject(parent), params_(params), line_(std::move(line)), clock_(std::move(clock))
{
    if (!clock_)
        clock_ = [] { return std::chrono::steady_clock::now(); };
    poller_.setInterval(kPollIntervalMs);
    connect(&poller_, &QTimer::timeout, this, &FootSwitch::poll);
}

FootSwitch::~FootSwitch() { stop(); }

void FootSwitch::start()
{
    // The delay is read only here, so a changed setting takes effect at the next start(), not on
    // reopen().
    delay_ = std::chrono::milliseconds(readInteger(params_, keys::FootSwitchDelay));
    if (readBool(params_, keys::FootSwitchOpen))
        openPort(readString(params_, keys::FootSwitchPort));
}

void FootSwitch::reopen(const QString& port)
{
    stop();
    openPort(port);
}

void FootSwitch::openPort(const QString& port)
{
    if (!line_->open(port)) {
        WriteLog(QStringLiteral("脚踏开关"), QStringLiteral("打开串口 %1 失败").arg(port));
        setOpen(false);
        emit failed(QStringLiteral("打开com口失败!"));
        return;
    }
    active_ = line_->clearToSend().value_or(false);  // a pedal already down is not a press
    pressedAt_.reset();
    setOpen(true);
    poller_.start();
}

void FootSwitch::stop()
{
    poller_.stop();
    // close() is called only for a port that opened, so stop() does nothing harmful before start
    // or after a failed open.
    if (open_)
        line_->close();
    open_ = false;
}

void FootSwitch::poll()
{
    const std::optional<bool> cts = line_->clearToSend();
    if (!cts) {
        WriteLog(QStringLiteral("脚踏开关"), QStringLiteral("串口读取失败，脚踏开关停用"));
        stop();
        emit lampChanged(false);
        return;
    }
    const auto now = clock_();
    // Example: with a delay of 1000, CTS rising at t=0 sets pressedAt_, and the polls from t=20 to
    // t=980 do nothing. The poll at t=1000 emits pressed once, even if the pedal was released in
    // between.
    if (*cts && !active_ && !pressedAt_)
        pressedAt_ = now;
    active_ = *cts;
    if (pressedAt_ && now - *pressedAt_ >= delay_) {
        pressedAt_.reset();
        emit pressed();
    }
}

void FootSwitch::setOpen(bool open)
{
    open_ = open;
    emit lampChanged(open);
}

}  // namespace rezori
