#include "ui/shell/WheelScrollFilter.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

namespace rezori {

namespace {

// The grid or scrolling panel a wheel event over `widget` belongs to, when
// it (or the cell editor inside it) has the focus.
QAbstractScrollArea* focusedScroller(QWidget* widget)
{
    QWidget* focus = QApplication::focusWidget();
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        auto* scroller = qobject_cast<QAbstractScrollArea*>(w);
        if (!scroller || !(qobject_cast<QAbstractItemView*>(w) || qobject_cast<QScrollArea*>(w)))
            continue;
        if (focus && (focus == scroller || scroller->isAncestorOf(focus)))
            return scroller;
        return nullptr;
    }
    return nullptr;
}

}  // namespace

bool WheelScrollFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Wheel || !watched->isWidgetType())
        return false;
    auto* wheel = static_cast<QWheelEvent*>(event);
    const int notches = wheel->angleDelta().y() / 120;
    if (notches == 0)
        return false;
    QAbstractScrollArea* scroller = focusedScroller(static_cast<QWidget*>(watched));
    if (!scroller)
        return false;
    QScrollBar* bar = scroller->verticalScrollBar();
    bar->setValue(bar->value() - notches * bar->singleStep());
    return true;
}

}  // namespace rezori
