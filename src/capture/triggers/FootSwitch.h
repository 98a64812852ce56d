#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace rezori {

class TSystemParams;

// The serial line the foot switch closes: CTS goes active while the pedal is
// down.
class FootSwitchLine {
public:
    virtual ~FootSwitchLine() = default;
    virtual bool open(const QString& port) = 0;
    virtual void close() = 0;
    // The CTS line, or nullopt when the port can no longer be read.
    virtual std::optional<bool> clearToSend() = 0;
};

// The foot switch on the serial port "port" of "/config/FootSwich", opened
// at start only when "footswitchoff" is true. The line has no change
// notification, so it is polled. A press (CTS going active) asks for a
// capture "footswitchdelay" ms later; presses before then are ignored, so a
// pedal that bounces or is pressed twice in a row captures once.
class FootSwitch : public QObject {
    Q_OBJECT

public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr int kPollIntervalMs = 20;

    FootSwitch(TSystemParams& params, std::unique_ptr<FootSwitchLine> line, Clock clock = {},
        QObject* parent = nullptr);
    ~FootSwitch() override;

    // Takes the delay, opens the port when configured and starts polling.
    // Emits failed() with "打开com口失败!" when it cannot be opened.
    void start();
    void stop();
    // Closes the port and opens `port` in its place, also where "打开" is
    // off: a port chosen in the settings is opened at once.
    void reopen(const QString& port);
    bool isOpen() const { return open_; }
    // From press to capture: "footswitchdelay" as it was when started.
    std::chrono::milliseconds delay() const { return delay_; }

    // Reads the line once; the poll timer calls it.
    void poll();

signals:
    // The pedal asks for a capture.
    void pressed();
    // The port was opened or lost: the status-bar lamp.
    void lampChanged(bool open);
    void failed(const QString& message);

private:
    void openPort(const QString& port);
    void setOpen(bool open);

    TSystemParams& params_;
    std::unique_ptr<FootSwitchLine> line_;
    Clock clock_;
    QTimer poller_;
    bool open_ = false;
    bool active_ = false;
    std::chrono::milliseconds delay_ {1000};
    std::optional<std::chrono::steady_clock::time_point> pressedAt_;
};

}  // namespace rezori
