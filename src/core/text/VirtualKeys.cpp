/*
 * Translates Windows virtual-key codes through one table of runs. rangeOf finds the run that holds
 * a code by linear search. Both the keysym and the Qt key are the run's first value plus the
 * code's offset within the run. A code outside every run gives nullopt from both functions, so the
 * two translations cover the same codes.
 */
#include "core/text/VirtualKeys.h"

#include <X11/keysym.h>

namespace rezori {

namespace {

// A run of consecutive virtual-key codes whose keysyms and Qt keys are
// consecutive as well.
struct KeyRange {
    // Both bounds are inclusive; a single key has equal first and last codes.
    unsigned firstVirtualKey;
    unsigned lastVirtualKey;
    unsigned firstKeysym;
    int firstQtKey;
};

// rangeOf returns the first run that holds a code, so a later run overlapping an earlier one would
// never be reached. A run may only span codes whose keysyms and Qt keys both count up in step. The
// letters qualify because 0x41–0x5A map onto the lower-case keysyms XK_a…XK_z. The keypad
// separator and the main comma both give Qt::Key_Comma.
constexpr KeyRange kKeyRanges[] = {
    {0x08, 0x08, XK_BackSpace, Qt::Key_Backspace},
    {0x09, 0x09, XK_Tab, Qt::Key_Tab},
    {0x0D, 0x0D, XK_Return, Qt::Key_Return},
    {0x13, 0x13, XK_Pause, Qt::Key_Pause},
    {0x1B, 0x1B, XK_Escape, Qt::Key_Escape},
    {0x20, 0x20, XK_space, Qt::Key_Space},
    {0x21, 0x21, XK_Prior, Qt::Key_PageUp},
    {0x22, 0x22, XK_Next, Qt::Key_PageDown},
    {0x23, 0x23, XK_End, Qt::Key_End},
    {0x24, 0x24, XK_Home, Qt::Key_Home},
    {0x25, 0x28, XK_Left, Qt::Key_Left},  // left, up, right, down
    {0x2C, 0x2C, XK_Print, Qt::Key_Print},
    {0x2D, 0x2D, XK_Insert, Qt::Key_Insert},
    {0x2E, 0x2E, XK_Delete, Qt::Key_Delete},
    {0x30, 0x39, XK_0, Qt::Key_0},
    {0x41, 0x5A, XK_a, Qt::Key_A},
    {0x60, 0x69, XK_KP_0, Qt::Key_0},
    {0x6A, 0x6A, XK_KP_Multiply, Qt::Key_Asterisk},
    {0x6B, 0x6B, XK_KP_Add, Qt::Key_Plus},
    {0x6C, 0x6C, XK_KP_Separator, Qt::Key_Comma},
    {0x6D, 0x6D, XK_KP_Subtract, Qt::Key_Minus},
    {0x6E, 0x6E, XK_KP_Decimal, Qt::Key_Period},
    {0x6F, 0x6F, XK_KP_Divide, Qt::Key_Slash},
    {0x70, 0x87, XK_F1, Qt::Key_F1},  // F1 to F24
    {0x91, 0x91, XK_Scroll_Lock, Qt::Key_ScrollLock},
    {0xBA, 0xBA, XK_semicolon, Qt::Key_Semicolon},
    {0xBB, 0xBB, XK_equal, Qt::Key_Equal},
    {0xBC, 0xBC, XK_comma, Qt::Key_Comma},
    {0xBD, 0xBD, XK_minus, Qt::Key_Minus},
    {0xBE, 0xBE, XK_period, Qt::Key_Period},
    {0xBF, 0xBF, XK_slash, Qt::Key_Slash},
    {0xC0, 0xC0, XK_grave, Qt::Key_QuoteLeft},
    {0xDB, 0xDB, XK_bracketleft, Qt::Key_BracketLeft},
    {0xDC, 0xDC, XK_backslash, Qt::Key_Backslash},
    {0xDD, 0xDD, XK_bracketright, Qt::Key_BracketRight},
    {0xDE, 0xDE, XK_apostrophe, Qt::Key_Apostrophe},
};

const KeyRange* rangeOf(unsigned virtualKey)
{
    for (const KeyRange& range : kKeyRanges) {
        if (virtualKey >= range.firstVirtualKey && virtualKey <= range.lastVirtualKey)
            return &range;
    }
    return nullptr;
}

}  // namespace

std::optional<unsigned> keysymForVirtualKey(unsigned virtualKey)
{
    const KeyRange* range = rangeOf(virtualKey);
    if (!range)
        return std::nullopt;
    // Example: VK 0x27 (right arrow) lies in the run 0x25–0x28, offset 2, giving XK_Left + 2,
    // which is XK_Right.
    return range->firstKeysym + (virtualKey - range->firstVirtualKey);
}

std::optional<Qt::Key> qtKeyForVirtualKey(unsigned virtualKey)
{
    const KeyRange* range = rangeOf(virtualKey);
    if (!range)
        return std::nullopt;
    // Example: VK 0x65 (keypad 5) lies in the run starting at 0x60, giving Qt::Key_0 + 5 =
    // Qt::Key_5.
    return static_cast<Qt::Key>(range->firstQtKey + int(virtualKey - range->firstVirtualKey));
}

}  // namespace rezori
