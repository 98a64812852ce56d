/*
 * Toggles a group of widgets by double-clicking a label. The object is parented to the label, so
 * it is destroyed together with it. Its filter sets every widget to the opposite of the first
 * widget's state.
 */
#include "ui/settings/LabelToggle.h"

#include <QEvent>
#include <QLabel>

namespace rezori {

LabelToggle::LabelToggle(QLabel& label, QList<QWidget*> widgets) : QObject(&label), widgets_(std::move(widgets))
{
    for (QWidget* widget : widgets_)
        widget->setEnabled(false);
    label.installEventFilter(this);
}

bool LabelToggle::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && !widgets_.isEmpty()) {
        // The first widget decides: with a mixed group, all widgets follow the opposite of the
        // first. The double click is consumed.
        const bool enable = !widgets_.front()->isEnabled();
        for (QWidget* widget : widgets_)
            widget->setEnabled(enable);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace rezori
