#pragma once

#include "core/config/ConfigKey.h"

namespace rezori::keys {

// The rectangle cut out of every still frame.
inline constexpr ConfigKey ImageCutLeft {"/config/ImageCut", "left", "0"};
inline constexpr ConfigKey ImageCutTop {"/config/ImageCut", "top", "0"};
inline constexpr ConfigKey ImageCutWidth {"/config/ImageCut", "width", "768"};
inline constexpr ConfigKey ImageCutHeight {"/config/ImageCut", "height", "0"};

// The sound after each capture: "beep.wav" of the station folder or a tone.
inline constexpr ConfigKey CaptureBeep {"/config/Capture", "Cap_Beep", "False"};
inline constexpr ConfigKey BeepUseSpeaker {"/config/Capture", "B_BeepUseSpeaker", "False"};

// The first capture of an examination goes to report slot 1.
inline constexpr ConfigKey FirstImageToSlot {"/config/report", "B_useFirstImgToPrintBox", "False"};

// Capture requests go to the background list window while it is open.
inline constexpr ConfigKey FootSwitchToBackground {"/config/Capture", "FootSwichHouTai", "False"};
// Capture and report writing are split between examinations.
inline constexpr ConfigKey CaptureReportSplit {"/config/WriteReport", "B_capRptStatusSplite", "False"};

// The foot switch on the CTS line of a serial port; the port is opened only
// when "footswitchoff" is true.
inline constexpr ConfigKey FootSwitchPort {"/config/FootSwich", "port", "COM1"};
inline constexpr ConfigKey FootSwitchDelay {"/config/FootSwich", "footswitchdelay", "1000"};
inline constexpr ConfigKey FootSwitchOpen {"/config/FootSwich", "footswitchoff", "False"};

// Joystick 0 and the actions of its first four buttons.
inline constexpr ConfigKey UseJoystick {"/config/Joy", "B_useJoyControl", "False"};
inline constexpr ConfigKey JoystickPollInterval {"/config/Joy", "I_JoyTimer", "125"};
inline constexpr ConfigKey JoystickButton1 {"/config/Joy", "I_joyBt1", "0"};
inline constexpr ConfigKey JoystickButton2 {"/config/Joy", "I_joyBt2", "1"};
inline constexpr ConfigKey JoystickButton3 {"/config/Joy", "I_joyBt3", "2"};
inline constexpr ConfigKey JoystickButton4 {"/config/Joy", "I_joyBt4", "3"};
inline constexpr ConfigKey JoystickActionDelay {"/config/Joy", "I_JoyDelayCanCap", "500"};

}  // namespace rezori::keys
