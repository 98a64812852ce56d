/*
 * Checks that a virtual-key code maps to an X11 keysym and to a Qt key, and that codes with no
 * mapping give std::nullopt for both.
 */
#include "core/text/VirtualKeys.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

namespace rezori {
namespace {

TEST(VirtualKeys, TranslatesToKeysymsAndQtKeys)
{
    // Letter codes map to lower-case keysyms but to the Qt letter key, and numpad codes map to
    // keypad keysyms but to the plain Qt digit or symbol key; 0xC0 and 0xDE cover punctuation.
    const struct {
        unsigned virtualKey;
        unsigned keysym;
        Qt::Key qtKey;
    } cases[] = {
        {0x70, XK_F1, Qt::Key_F1},
        {0x7B, XK_F12, Qt::Key_F12},
        {0x87, XK_F24, Qt::Key_F24},
        {0x30, XK_0, Qt::Key_0},
        {0x41, XK_a, Qt::Key_A},
        {0x5A, XK_z, Qt::Key_Z},
        {0x60, XK_KP_0, Qt::Key_0},
        {0x69, XK_KP_9, Qt::Key_9},
        {0x6B, XK_KP_Add, Qt::Key_Plus},
        {0x20, XK_space, Qt::Key_Space},
        {0x0D, XK_Return, Qt::Key_Return},
        {0x22, XK_Next, Qt::Key_PageDown},
        {0x26, XK_Up, Qt::Key_Up},
        {0x28, XK_Down, Qt::Key_Down},
        {0x2C, XK_Print, Qt::Key_Print},
        {0x91, XK_Scroll_Lock, Qt::Key_ScrollLock},
        {0xC0, XK_grave, Qt::Key_QuoteLeft},
        {0xDE, XK_apostrophe, Qt::Key_Apostrophe},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keysymForVirtualKey(c.virtualKey), c.keysym) << std::hex << c.virtualKey;
        EXPECT_EQ(qtKeyForVirtualKey(c.virtualKey), c.qtKey) << std::hex << c.virtualKey;
    }
}

TEST(VirtualKeys, UnknownCodesHaveNoKey)
{
    // Gaps inside the mapped ranges, such as 0x07, 0x29 and 0x5B, have no key, and neither do
    // 0x00, 0xFF or a code above one byte.
    for (const unsigned virtualKey : {0x00u, 0x07u, 0x29u, 0x40u, 0x5Bu, 0x88u, 0xFFu, 0x170u}) {
        EXPECT_EQ(keysymForVirtualKey(virtualKey), std::nullopt) << std::hex << virtualKey;
        EXPECT_EQ(qtKeyForVirtualKey(virtualKey), std::nullopt) << std::hex << virtualKey;
    }
}

}  // namespace
}  // namespace rezori
