/*
 * Routes a capture request by walking a fixed table of rows. Each row pairs a mask of triggers
 * with a predicate on the station's situation. The first row whose mask holds the trigger's bit
 * and whose predicate is true gives the route, and for refusals also the message. Row order is the
 * priority: buffer triggers and the list window's own button are settled first, then the hot key's
 * hand-over, the examination check, the background entry, the configured window, the lock, split
 * mode and finally strip capacity.
 */
#include "capture/still/CaptureRouting.h"

namespace rezori {

namespace {

using Trigger = CaptureTrigger;
using Situation = CaptureSituation;

// Each trigger's bit comes from its enum position, so Toolbar is 1, HotKey 2, FootSwitch 4 and
// Joystick 8, and a row's trigger set is an OR of these.
constexpr unsigned bit(Trigger trigger) { return 1u << unsigned(trigger); }

// The joystick is outside kButtonLike, so joystick requests skip the background entry, the
// configured window and the capture patient rows. For the hot key the configured-window rows are
// never reached, because its own rows already match whenever the window is open.
constexpr unsigned kButtonLike = bit(Trigger::Toolbar) | bit(Trigger::HotKey) | bit(Trigger::FootSwitch);
constexpr unsigned kStripTriggers = kButtonLike | bit(Trigger::Joystick);

// The hot key hands over to the background list window whenever it is
// open; the other buttons only with "FootSwichHouTai".
bool hotKeyWindow(const Situation& s) { return s.backgroundWindowOpen; }
bool configuredWindow(const Situation& s) { return s.backgroundWindowOpen && s.toBackgroundWindow; }
// Only in split mode with a capture patient whose number differs from the open examination. A
// matching number falls through to the strip rows.
bool otherCapturePatient(const Situation& s)
{
    return s.splitMode && s.capturePatient && s.capturePatient->number != s.examinationNumber;
}

// A non-null message only on Refused rows; routeCapture turns a null one into an empty string.
struct Row {
    unsigned triggers;
    bool (*applies)(const Situation&);
    CaptureRoute route;
    const char* message;
};

// Rows, in the order they are tried.
const Row kRoutingTable[] = {
    {bit(Trigger::JoystickBuffer) | bit(Trigger::ToolbarBuffer), [](const Situation&) { return true; },
        CaptureRoute::CaptureBuffer, nullptr},
    {bit(Trigger::ListWindow), [](const Situation& s) { return !s.backgroundWindowCanCapture; }, CaptureRoute::Refused,
        capture_messages::kBackgroundWindowDisabled},
    {bit(Trigger::ListWindow), [](const Situation&) { return true; }, CaptureRoute::BackgroundListRow, nullptr},
    {bit(Trigger::HotKey), [](const Situation& s) { return hotKeyWindow(s) && !s.backgroundWindowCanCapture; },
        CaptureRoute::Refused, capture_messages::kBackgroundWindowDisabled},
    {bit(Trigger::HotKey), hotKeyWindow, CaptureRoute::BackgroundWindow, nullptr},
    {kStripTriggers, [](const Situation& s) { return !s.captureEnabled; }, CaptureRoute::Refused,
        capture_messages::kNoExamination},
    {kButtonLike, [](const Situation& s) { return s.backgroundCapture; }, CaptureRoute::BackgroundEntry, nullptr},
    {kButtonLike, [](const Situation& s) { return configuredWindow(s) && !s.backgroundWindowCanCapture; },
        CaptureRoute::Refused, capture_messages::kBackgroundWindowDisabled},
    {kButtonLike, configuredWindow, CaptureRoute::BackgroundWindow, nullptr},
    {kStripTriggers, [](const Situation& s) { return s.locked; }, CaptureRoute::Refused, capture_messages::kLocked},
    {kButtonLike, [](const Situation& s) { return s.splitMode && !s.capturePatient; }, CaptureRoute::Refused,
        capture_messages::kNoCapturePatient},
    {kButtonLike, otherCapturePatient, CaptureRoute::CapturePatient, nullptr},
    {kStripTriggers, [](const Situation& s) { return s.stripCount >= s.stripCapacity; }, CaptureRoute::Refused,
        capture_messages::kStripFull},
    {kStripTriggers, [](const Situation&) { return true; }, CaptureRoute::Strip, nullptr},
};

}  // namespace

RoutingDecision routeCapture(CaptureTrigger trigger, const CaptureSituation& situation)
{
    // A row's predicate is called only when the trigger's bit is in its mask. For example,
    // Joystick with capture enabled and not locked: a strip count of 5 of 5 gives the kStripFull
    // refusal, and 4 of 5 gives Strip.
    for (const Row& row : kRoutingTable)
        if ((row.triggers & bit(trigger)) != 0 && row.applies(situation))
            return {row.route, row.message ? QString::fromUtf8(row.message) : QString()};
    // A trigger that matches no row is refused with the no-examination message.
    return {CaptureRoute::Refused, QString::fromUtf8(capture_messages::kNoExamination)};
}

}  // namespace rezori
