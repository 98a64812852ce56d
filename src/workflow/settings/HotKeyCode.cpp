/*
 * Converts Qt key events to Windows virtual-key codes and back to names, and says which codes may
 * serve as hot keys.
 */
#include "workflow/settings/HotKeyCode.h"

namespace rezori::settings {

namespace {

constexpr int kF1 = 112;
constexpr int kF12 = 123;

}  // namespace

int virtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier))
        return 0;
    // Qt numbers F1 to F12 in a row, so the offset carries over: Qt::Key_F7 is six past Key_F1 and
    // gives 112 + 6 = 118.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return kF1 + (qtKey - Qt::Key_F1);
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey;  // letters and digits share their codes
    return 0;
}

bool hotKeyAccepted(int virtualKey)
{
    // The lower bound is exclusive, so 112 (F1) and the 0 given for a modified key are both
    // refused.
    return virtualKey > kF1 && virtualKey <= kF12;
}

QString hotKeyRefusedMessage()
{
    return QStringLiteral("功能键设置失败,请设置F1-F12之间的功能键!");
}

QString hotKeyName(int virtualKey)
{
    if (virtualKey >= kF1 && virtualKey <= kF12)
        return QStringLiteral("F%1").arg(virtualKey - kF1 + 1);
    return QString::number(virtualKey);
}

}  // namespace rezori::settings
