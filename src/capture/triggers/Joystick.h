#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <functional>
#include <linux/joystick.h>
#include <memory>
#include <optional>
#include <vector>

namespace rezori {

class TSystemParams;

enum class JoystickError { NoDriver, InvalidParameters, Unplugged, Unknown };
// The log text of an error, as written under "{采集手柄}".
QString joystickErrorText(JoystickError error);

// Where joystick events come from: /dev/input/js0, or a fake in tests.
class JoystickEventSource {
public:
    struct Events {
        std::vector<js_event> events;  // everything since the last read
        std::optional<JoystickError> error;  // reading has ended
    };
    virtual ~JoystickEventSource() = default;
    virtual Events read() = 0;
};

// What a button does ("I_joyBt1" … "I_joyBt4").
enum class JoystickAction { StripCapture = 0, CaptureBuffer = 1, StartRecording = 2, StopRecording = 3 };

// Joystick 0, polled every "I_JoyTimer" ms when "B_useJoyControl" is on.
// A button pressed since the last poll, or still held, performs its action
// when more than "I_JoyDelayCanCap" ms have passed since the last action;
// buttons 1 to 4 act in that order. A failed read stops polling after one
// log line.
class Joystick : public QObject {
    Q_OBJECT

public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr int kButtons = 4;

    Joystick(TSystemParams& params, std::unique_ptr<JoystickEventSource> source, Clock clock = {},
        QObject* parent = nullptr);

    // Starts polling when configured.
    void start();
    bool isPolling() const { return poller_.isActive(); }

    // Reads the events once; the poll timer calls it.
    void poll();

signals:
    void actionRequested(rezori::JoystickAction action);

private:
    void take(const js_event& event);

    TSystemParams& params_;
    std::unique_ptr<JoystickEventSource> source_;
    Clock clock_;
    QTimer poller_;
    unsigned held_ = 0;     // buttons down now
    unsigned latched_ = 0;  // buttons pressed since the last poll
    std::optional<std::chrono::steady_clock::time_point> lastAction_;
};

}  // namespace rezori

Q_DECLARE_METATYPE(rezori::JoystickAction)
