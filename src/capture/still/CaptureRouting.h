#pragma once

#include "capture/still/CaptureDestination.h"

#include <QString>

namespace rezori {

// Where a capture request comes from. Joystick buttons of action 0 capture
// into the strip, those of action 1 into the capture buffer folder, as the
// toolbar entry "后台采集" of the capture buffer does. The background list
// window's own button "后台采集" captures into its chosen row.
enum class CaptureTrigger { Toolbar, HotKey, FootSwitch, Joystick, JoystickBuffer, ToolbarBuffer, ListWindow };

// Where a request goes.
enum class CaptureRoute {
    Refused,           // nothing is captured; the message says why
    BackgroundWindow,  // the background list window captures (presses its button)
    BackgroundListRow, // into the folder of the background list window's chosen row
    BackgroundEntry,   // into the current background entry's folder
    CaptureBuffer,     // into the station's capture buffer folder
    CapturePatient,    // into the room's capture target's folder; the strip is untouched
    Strip,             // into the open examination's folder and its strip
};

struct RoutingDecision {
    CaptureRoute route = CaptureRoute::Refused;
    QString message;  // the refusal, for the user
};

// The routing table, first matching row wins.
RoutingDecision routeCapture(CaptureTrigger trigger, const CaptureSituation& situation);

namespace capture_messages {
inline const char* const kNoExamination = "采集状态不正常，请检查是否创已建病例!";
inline const char* const kBackgroundWindowDisabled = "后台采集状态不正常，请检查!";
inline const char* const kLocked = "当前病人已被其它用户打开，当前编辑内容不允许被保存!";
inline const char* const kNoCapturePatient = "没有设定采集病人，请先设定本机房的采集病人!";
inline const char* const kStripFull = "采集缓冲区已满!";
}  // namespace capture_messages

}  // namespace rezori
