/*
 * A read-only field that turns the next key pressed into a virtual-key code through
 * settings::virtualKeyCode. It shows that code's hotKeyName, or the key's own text when the code
 * is 0.
 */
#include "ui/settings/HotKeyEdit.h"

#include "workflow/settings/HotKeyCode.h"

#include <QKeyEvent>

namespace rezori {

HotKeyEdit::HotKeyEdit(QWidget* parent) : QLineEdit(parent)
{
    setReadOnly(true);
    setToolTip(QStringLiteral("请设置F1-F12之间的功能键,因是系统z功能键,请不要设与windows相冲突的键"));
}

void HotKeyEdit::setVirtualKey(int virtualKey)
{
    virtualKey_ = virtualKey;
    setText(settings::hotKeyName(virtualKey));
}

void HotKeyEdit::keyPressEvent(QKeyEvent* event)
{
    // Tab and Backtab keep their normal handling, so focus can still leave the field.
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // A lone modifier press is ignored, so the field keeps waiting for the key itself.
    if (event->key() == Qt::Key_Control || event->key() == Qt::Key_Shift || event->key() == Qt::Key_Alt
        || event->key() == Qt::Key_Meta)
        return;
    const int code = settings::virtualKeyCode(event->key(), event->modifiers());
    virtualKey_ = code;
    // A code of 0 is still stored, which replaces any earlier hot key.
    setText(code ? settings::hotKeyName(code) : event->text());
    event->accept();
}

}  // namespace rezori
