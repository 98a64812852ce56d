/*
 * Polls a joystick event source on a timer and folds the button events into held and latched bit
 * masks. The buttons found pressed in each poll are turned into their configured actions. A button
 * held down repeats its action on later polls, limited by the action delay counted from the last
 * action of any button. A read error stops the timer and logs the matching text.
 */
#include "capture/triggers/Joystick.h"

#include "capture/still/StillKeys.h"
#include "core/log/DailyLog.h"


namespace rezori {

namespace {

struct ErrorText {
    JoystickError error;
    const char* text;
};

constexpr ErrorText kErrorTexts[] = {
    {JoystickError::NoDriver, " No Joystick driver present"},
    {JoystickError::InvalidParameters, " Invalid Joystick Paramameters"},
    {JoystickError::Unplugged, " Joystick is Unplugged"},
    {JoystickError::Unknown, " Unknown error with Joystick"},
};

// Indexed by the joystick's 0-based button number, so button 0 uses the "I_joyBt1" key.
constexpr ConfigKey kButtonKeys[Joystick::kButtons] = {
    keys::JoystickButton1, keys::JoystickButton2, keys::JoystickButton3, keys::JoystickButton4};

}  // namespace

QString joystickErrorText(JoystickError error)
{
    for (const ErrorText& each : kErrorTexts)
        if (each.error == error)
            return QString::fromLatin1(each.text);
    return {};
}

Joystick::Joystick(TSystemParams& params, std::unique_ptr<JoystickEventSource> source, Clock clock, QObject* parent)
    : QObject(parent), params_(params), source_(std::move(source)), clock_(std::move(clock))
{
    qRegisterMetaType<JoystickAction>();
    if (!clock_)
        clock_ = [] { return std::chrono::steady_clock::now(); };
    connect(&poller_, &QTimer::timeout, this, &Joystick::poll);
}

void Joystick::start()
{
    if (!readBool(params_, keys::UseJoystick))
        return;
    // A configured interval below 1 ms is raised to 1.
    poller_.start(std::max(1, readInteger(params_, keys::JoystickPollInterval)));
}

void Joystick::poll()
{
    const JoystickEventSource::Events read = source_->read();
    if (read.error) {
        poller_.stop();
        WriteLog(QStringLiteral("{采集手柄}"), joystickErrorText(*read.error));
        return;
    }
    for (const js_event& event : read.events)
        take(event);
    // Latched bits catch a press and release that both fall inside one poll interval, which held_
    // alone would miss. They are cleared on every poll.
    const unsigned pressed = held_ | latched_;
    latched_ = 0;
    if (pressed == 0)
        return;
    const auto now = clock_();
    const std::chrono::milliseconds delay(readInteger(params_, keys::JoystickActionDelay));
    // Example: with a delay of 500 and an action at t=0, a poll at t=500 is skipped because the
    // test is <=, and one at t=520 acts. Presses latched during a skipped poll are lost, since
    // latched_ was already cleared.
    if (lastAction_ && now - *lastAction_ <= delay)
        return;
    lastAction_ = now;
    for (int button = 0; button < kButtons; ++button) {
        if (!(pressed & (1u << button)))
            continue;
        const int action = readInteger(params_, kButtonKeys[button]);
        // Only the values 0 to 3 name actions; any other value configured for a button is ignored.
        if (action >= int(JoystickAction::StripCapture) && action <= int(JoystickAction::StopRecording))
            emit actionRequested(JoystickAction(action));
    }
}

void Joystick::take(const js_event& event)
{
    // Events flagged JS_EVENT_INIT count as ordinary button events, so a button already down when
    // the device opens counts as pressed. Axis events and buttons past the fourth are dropped.
    if ((event.type & ~JS_EVENT_INIT) != JS_EVENT_BUTTON || event.number >= kButtons)
        return;
    const unsigned bit = 1u << event.number;
    if (event.value == 0) {
        held_ &= ~bit;
        return;
    }
    held_ |= bit;
    latched_ |= bit;
}

}  // namespace rezori
