#pragma once

#include <QtCore/qnamespace.h>

#include <optional>

namespace rezori {

// Windows virtual-key codes, in which stored hot-key settings name their
// keys, translated to X keysyms (for grabbing keys system-wide) and to Qt
// keys (for shortcuts inside the program). Covered: F1 to F24, the digits,
// the letters (lower-case keysyms), space, return, escape, tab, backspace,
// insert, delete, home, end, page up and down, the arrows, the numeric
// keypad's digits and operators, pause, scroll lock, print screen and the
// punctuation keys of a US layout. Other codes give nullopt.
std::optional<unsigned> keysymForVirtualKey(unsigned virtualKey);

// Qt names keypad keys like their main-block twins (VK_NUMPAD5 is
// Qt::Key_5); Qt tells them apart by Qt::KeypadModifier.
std::optional<Qt::Key> qtKeyForVirtualKey(unsigned virtualKey);

}  // namespace rezori
