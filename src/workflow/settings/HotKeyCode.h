#pragma once

#include <QString>
#include <Qt>

namespace rezori::settings {

// Hot keys are kept as Windows virtual-key codes (F1 = 112 … F12 = 123), as
// config.xml stores them. A key pressed with Ctrl, Shift, Alt or Meta, or a
// key without such a code, gives 0.
int virtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers);
// F2 to F12: F1 is the system's help key.
bool hotKeyAccepted(int virtualKey);
QString hotKeyRefusedMessage();
// "F7" for 118; other codes as their number.
QString hotKeyName(int virtualKey);

}  // namespace rezori::settings
