/*
 * Runs a table of cases through routeCapture, which decides where a capture goes from its trigger
 * and the station's situation. Every case starts from openExamination() and applies its changes in
 * the listed order, then compares the route and the message. A case without a message expects an
 * empty string. Changes build on each other: configuredWindow calls windowCanCapture and splitSame
 * calls splitOther.
 */
#include "capture/still/CaptureRouting.h"

#include <functional>
#include <gtest/gtest.h>

namespace rezori {
namespace {

using T = CaptureTrigger;
using R = CaptureRoute;
namespace m = capture_messages;

// An open examination with room in its strip; each case changes what it needs.
CaptureSituation openExamination()
{
    // The strip holds 3 of 40 images, so it is not full until a case applies full.
    CaptureSituation s;
    s.captureEnabled = true;
    s.examinationNumber = QStringLiteral("cs0001");
    s.examinationFolder = QStringLiteral("/images/cs/2024/05/06/1432071234");
    s.stripCount = 3;
    s.stripCapacity = 40;
    return s;
}

void closed(CaptureSituation& s) { s.captureEnabled = false; }
// The window is open and able to capture.
void windowCanCapture(CaptureSituation& s) { s.backgroundWindowOpen = s.backgroundWindowCanCapture = true; }
// The window is open but unable to capture, so it is disabled.
void windowDisabled(CaptureSituation& s) { s.backgroundWindowOpen = true; }
void configuredWindow(CaptureSituation& s) { windowCanCapture(s); s.toBackgroundWindow = true; }
void configuredDisabledWindow(CaptureSituation& s) { windowDisabled(s); s.toBackgroundWindow = true; }
void background(CaptureSituation& s) { s.backgroundCapture = true; }
void locked(CaptureSituation& s) { s.locked = true; }
void splitWithoutTarget(CaptureSituation& s) { s.splitMode = true; }
void splitOther(CaptureSituation& s)
{
    s.splitMode = true;
    // The capture target is a patient other than the one on screen.
    s.capturePatient = CapturePatient {QStringLiteral("cs0002"), QStringLiteral("张三"), QStringLiteral("/images/x")};
}
void splitSame(CaptureSituation& s)
{
    splitOther(s);
    // Giving the target the on-screen examination number turns split mode back into an ordinary
    // strip capture.
    s.capturePatient->number = s.examinationNumber;
}
// The strip counts as full when its count equals its capacity.
void full(CaptureSituation& s) { s.stripCount = s.stripCapacity; }

struct Case {
    const char* what;
    T trigger;
    std::vector<std::function<void(CaptureSituation&)>> changes;
    R route;
    // A null message means the decision is expected to carry an empty message.
    const char* message = nullptr;
};

TEST(CaptureRouting, FollowsTheTable)
{
    // Background capture is chosen before the lock and the joystick ignores it. A target patient
    // in split mode takes the image even when the strip is full. Buffer and list-window triggers
    // ignore the examination state. A foot switch needs an open examination even with a window
    // configured, while a hot key hands over to a capable window without one.
    const Case cases[] = {
        {"toolbar into the strip", T::Toolbar, {}, R::Strip},
        {"no examination", T::Toolbar, {closed}, R::Refused, m::kNoExamination},
        {"joystick without examination", T::Joystick, {closed}, R::Refused, m::kNoExamination},
        {"foot switch needs an examination before the window", T::FootSwitch, {closed, configuredWindow}, R::Refused,
            m::kNoExamination},
        {"hot key hands over to the open window", T::HotKey, {closed, windowCanCapture}, R::BackgroundWindow},
        {"hot key and a disabled window", T::HotKey, {windowDisabled}, R::Refused, m::kBackgroundWindowDisabled},
        {"toolbar ignores the window unless configured", T::Toolbar, {windowCanCapture}, R::Strip},
        {"foot switch to the configured window", T::FootSwitch, {configuredWindow}, R::BackgroundWindow},
        {"configured but disabled window", T::FootSwitch, {configuredDisabledWindow}, R::Refused,
            m::kBackgroundWindowDisabled},
        {"background capture on", T::Toolbar, {background}, R::BackgroundEntry},
        {"background capture before the lock", T::Toolbar, {background, locked}, R::BackgroundEntry},
        {"joystick ignores background capture", T::Joystick, {background}, R::Strip},
        {"locked examination", T::Toolbar, {locked}, R::Refused, m::kLocked},
        {"joystick on a locked examination", T::Joystick, {locked}, R::Refused, m::kLocked},
        {"split mode without a capture target", T::HotKey, {splitWithoutTarget}, R::Refused, m::kNoCapturePatient},
        {"split mode, another patient", T::FootSwitch, {splitOther}, R::CapturePatient},
        {"split mode, another patient, full strip", T::Toolbar, {splitOther, full}, R::CapturePatient},
        {"split mode, the patient on screen", T::Toolbar, {splitSame}, R::Strip},
        {"joystick ignores split mode", T::Joystick, {splitWithoutTarget}, R::Strip},
        {"full strip", T::Toolbar, {full}, R::Refused, m::kStripFull},
        {"joystick and a full strip", T::Joystick, {full}, R::Refused, m::kStripFull},
        {"capture buffer needs nothing open", T::JoystickBuffer, {closed, locked, full}, R::CaptureBuffer},
        {"the buffer's toolbar entry ignores the modes", T::ToolbarBuffer, {background, configuredWindow},
            R::CaptureBuffer},
        {"the window's own button needs no examination", T::ListWindow, {closed, locked, full, windowCanCapture},
            R::BackgroundListRow},
        {"the window's own button without a row", T::ListWindow, {windowDisabled}, R::Refused,
            m::kBackgroundWindowDisabled},
    };
    for (const Case& c : cases) {
        CaptureSituation situation = openExamination();
        // Changes run in order, so a later one can overwrite a field an earlier one set.
        for (const auto& change : c.changes)
            change(situation);
        const RoutingDecision decision = routeCapture(c.trigger, situation);
        EXPECT_EQ(decision.route, c.route) << c.what;
        // A null message pointer is compared against an empty QString, and the case text labels
        // any failure.
        EXPECT_EQ(decision.message, c.message ? QString::fromUtf8(c.message) : QString()) << c.what;
    }
}

}  // namespace
}  // namespace rezori
