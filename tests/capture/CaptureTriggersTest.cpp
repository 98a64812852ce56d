/*
 * Tests the foot switch and joystick capture triggers against fake inputs and a clock the test
 * moves by hand, and checks how Windows port names map to serial devices. Each trigger is built
 * from its settings, a fake line or event source, and the fake clock's function. The test then
 * drives it by calling poll() directly, so timing depends only on how far the test moves the clock
 * between polls. Emitted signals are recorded with QSignalSpy and counted or read back.
 */
#include "capture/still/StillKeys.h"
#include "capture/triggers/FootSwitch.h"
#include "capture/triggers/Joystick.h"
#include "capture/triggers/SerialFootSwitchLine.h"
#include "TestFiles.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>

namespace rezori {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A clock the test moves by hand.
struct FakeClock {
    Clock::time_point now {};
    // The lambda reads `now` on every call, so moving clock_.now later is seen by a trigger built
    // earlier. It captures this, so the FakeClock must outlive whatever holds the function.
    std::function<Clock::time_point()> function() { return [this] { return now; }; }
};

class TriggerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An empty config element loads every setting at its default; each test then writes only
        // the keys it needs.
        test::writeFile(station_.filePath(QStringLiteral("config.xml")), "<config/>");
        params_.LoadFromFile(station_.filePath(QStringLiteral("config.xml")));
    }

    QTemporaryDir station_;
    TSystemParams params_;
    FakeClock clock_;
};

// The CTS line as the test sets it; nullopt reads as a lost port.
struct FakeLine : FootSwitchLine {
    bool open(const QString& port) override
    {
        openedPort = port;
        return opens;
    }
    void close() override { }
    std::optional<bool> clearToSend() override { return cts; }

    bool opens = true;
    QString openedPort;
    std::optional<bool> cts = false;
};

class FootSwitchTest : public TriggerTest {
protected:
    FootSwitch& start()
    {
        auto line = std::make_unique<FakeLine>();
        // Keep a raw pointer before ownership moves into the FootSwitch, so the test can still set
        // cts afterwards. The pointer is valid only while footSwitch_ lives.
        line_ = line.get();
        footSwitch_ = std::make_unique<FootSwitch>(params_, std::move(line), clock_.function());
        footSwitch_->start();
        return *footSwitch_;
    }

    // The line held at `cts` for `duration`, polled as the timer would.
    void hold(bool cts, std::chrono::milliseconds duration)
    {
        line_->cts = cts;
        // One poll per 20 ms step, taken before the clock moves. So 200 ms polls at 0, 20, … 180
        // ms and leaves the clock 200 ms later, and 50 ms polls three times and moves the clock by
        // 60 ms.
        for (auto left = duration; left > 0ms; left -= 20ms) {
            footSwitch_->poll();
            clock_.now += 20ms;
        }
    }

    FakeLine* line_ = nullptr;
    std::unique_ptr<FootSwitch> footSwitch_;
};

TEST_F(FootSwitchTest, StaysClosedUnlessConfiguredAndSaysWhenThePortFails)
{
    FootSwitch& closed = start();
    // Without FootSwitchOpen the switch stays closed and never asks the line to open a port.
    EXPECT_FALSE(closed.isOpen());
    EXPECT_TRUE(line_->openedPort.isEmpty());

    writeBool(params_, keys::FootSwitchOpen, true);
    writeString(params_, keys::FootSwitchPort, QStringLiteral("COM3"));
    auto line = std::make_unique<FakeLine>();
    line->opens = false;
    FootSwitch failing(params_, std::move(line), clock_.function());
    QSignalSpy failed(&failing, &FootSwitch::failed);
    failing.start();
    // A line that refuses to open leaves the switch closed and is reported exactly once through
    // failed, with this message text.
    EXPECT_FALSE(failing.isOpen());
    ASSERT_EQ(failed.size(), 1);
    EXPECT_EQ(failed.at(0).at(0).toString(), QStringLiteral("打开com口失败!"));
}

TEST_F(FootSwitchTest, APressCapturesOnceAfterTheDelay)
{
    writeBool(params_, keys::FootSwitchOpen, true);
    writeInteger(params_, keys::FootSwitchDelay, 1000);
    start();
    QSignalSpy pressed(footSwitch_.get(), &FootSwitch::pressed);
    ASSERT_TRUE(footSwitch_->isOpen());

    // Held down and released twice within the delay: one capture, at the delay.
    hold(true, 200ms);
    hold(false, 200ms);
    hold(true, 200ms);
    hold(false, 360ms);
    EXPECT_EQ(pressed.size(), 0);
    hold(false, 60ms);
    EXPECT_EQ(pressed.size(), 1);

    // A pedal still held after the capture is not a new press; releasing and
    // pressing again is.
    hold(true, 1500ms);
    EXPECT_EQ(pressed.size(), 2);
    hold(true, 1500ms);
    EXPECT_EQ(pressed.size(), 2);
    hold(false, 100ms);
    // After a 100 ms release, the press at 4120 ms captures at 5120 ms, within this 1100 ms hold.
    hold(true, 1100ms);
    EXPECT_EQ(pressed.size(), 3);
}

TEST_F(FootSwitchTest, APedalDownAtStartAndALostPortPressNothing)
{
    writeBool(params_, keys::FootSwitchOpen, true);
    auto line = std::make_unique<FakeLine>();
    // The pedal already reads as down before start(), and holding it for 2000 ms emits no press.
    line->cts = true;
    line_ = line.get();
    footSwitch_ = std::make_unique<FootSwitch>(params_, std::move(line), clock_.function());
    footSwitch_->start();
    QSignalSpy pressed(footSwitch_.get(), &FootSwitch::pressed);
    QSignalSpy lamp(footSwitch_.get(), &FootSwitch::lampChanged);
    hold(true, 2000ms);
    EXPECT_EQ(pressed.size(), 0);

    // A read that yields no value closes the switch and emits lampChanged(false) exactly once.
    line_->cts = std::nullopt;
    footSwitch_->poll();
    EXPECT_FALSE(footSwitch_->isOpen());
    ASSERT_EQ(lamp.size(), 1);
    EXPECT_FALSE(lamp.at(0).at(0).toBool());
}

TEST(SerialFootSwitchLine, WindowsPortNamesNameTheSerialPorts)
{
    // COMn maps to /dev/ttyS(n-1) regardless of letter case, so com12 gives /dev/ttyS11. Device
    // paths pass through, and COM0, which has no n-1, comes back unchanged.
    EXPECT_EQ(SerialFootSwitchLine::deviceFor(QStringLiteral("COM1")), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(SerialFootSwitchLine::deviceFor(QStringLiteral("com12")), QStringLiteral("/dev/ttyS11"));
    EXPECT_EQ(SerialFootSwitchLine::deviceFor(QStringLiteral("/dev/ttyUSB0")), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(SerialFootSwitchLine::deviceFor(QStringLiteral("COM0")), QStringLiteral("COM0"));
}

// Events the test queues for the next read.
struct FakeEvents : JoystickEventSource {
    Events read() override
    {
        // Queued events are handed over once and then cleared, so no event is seen by two polls,
        // while a set error stays for every later read.
        Events events {std::move(queued), error};
        queued.clear();
        return events;
    }
    void button(int number, bool down)
    {
        // Zero-initialised, so only type, number and value carry anything.
        js_event event {};
        event.type = JS_EVENT_BUTTON;
        event.number = quint8(number);
        event.value = down ? 1 : 0;
        queued.push_back(event);
    }
    std::vector<js_event> queued;
    std::optional<JoystickError> error;
};

class JoystickTest : public TriggerTest {
protected:
    Joystick& start()
    {
        auto events = std::make_unique<FakeEvents>();
        events_ = events.get();
        joystick_ = std::make_unique<Joystick>(params_, std::move(events), clock_.function());
        joystick_->start();
        // The spy is created after start(), so nothing emitted during start() is recorded. Each
        // call to start() also replaces the joystick, its event source and the spy.
        actions_ = std::make_unique<QSignalSpy>(joystick_.get(), &Joystick::actionRequested);
        return *joystick_;
    }

    void pollAfter(std::chrono::milliseconds elapsed)
    {
        clock_.now += elapsed;
        joystick_->poll();
    }

    std::vector<JoystickAction> actions() const
    {
        std::vector<JoystickAction> seen;
        for (const QList<QVariant>& args : *actions_)
            seen.push_back(args.at(0).value<JoystickAction>());
        return seen;
    }

    FakeEvents* events_ = nullptr;
    std::unique_ptr<Joystick> joystick_;
    std::unique_ptr<QSignalSpy> actions_;
};

TEST_F(JoystickTest, PollsOnlyWhenConfigured)
{
    EXPECT_FALSE(start().isPolling());
    writeBool(params_, keys::UseJoystick, true);
    EXPECT_TRUE(start().isPolling());
}

TEST_F(JoystickTest, ButtonsActInOrderAtMostOncePerDelay)
{
    // JoystickButton1 to 3 give the stored action numbers for event numbers 0 to 2; 7 names no
    // action. UseJoystick is left unset because poll() is called directly here.
    writeInteger(params_, keys::JoystickButton1, 3);
    writeInteger(params_, keys::JoystickButton2, 0);
    writeInteger(params_, keys::JoystickButton3, 7);  // no such action
    writeInteger(params_, keys::JoystickActionDelay, 500);
    start();

    // Buttons 3 and 2 pressed and released between two polls still count,
    // in button order.
    events_->button(2, true);
    events_->button(1, true);
    events_->button(2, false);
    events_->button(1, false);
    pollAfter(125ms);
    EXPECT_EQ(actions(), (std::vector {JoystickAction::StripCapture}));

    // Within the delay a press is dropped; a held button repeats after it.
    events_->button(0, true);
    pollAfter(125ms);
    pollAfter(125ms);
    pollAfter(125ms);
    pollAfter(125ms);
    EXPECT_EQ(actions().size(), 1u);
    events_->button(3, true);
    pollAfter(125ms);
    EXPECT_EQ(actions(), (std::vector {JoystickAction::StripCapture, JoystickAction::StopRecording,
                             JoystickAction::StopRecording}));
}

TEST_F(JoystickTest, AFailedReadStopsPolling)
{
    writeBool(params_, keys::UseJoystick, true);
    start();
    events_->button(0, true);
    // The read returns a button press and an error together. Polling stops and the press is not
    // acted on.
    events_->error = JoystickError::Unplugged;
    joystick_->poll();
    EXPECT_FALSE(joystick_->isPolling());
    EXPECT_TRUE(actions().empty());
    // Both error texts begin with a space.
    EXPECT_EQ(joystickErrorText(JoystickError::Unplugged), QStringLiteral(" Joystick is Unplugged"));
    EXPECT_EQ(joystickErrorText(JoystickError::NoDriver), QStringLiteral(" No Joystick driver present"));
}

}  // namespace
}  // namespace rezori
