/*
 * Pops up a frameless list of options at a screen point. Choosing an entry by a click or Enter
 * closes the list and emits chosen with its text; Escape closes it without a choice.
 */
#include "ui/report/templates/ChoiceList.h"

#include <QKeyEvent>

namespace rezori {

ChoiceList::ChoiceList(QWidget* parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("ChoiceList"));
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    connect(this, &QListWidget::itemClicked, this, &ChoiceList::choose);
}

void ChoiceList::popup(const QStringList& options, const QPoint& globalPosition)
{
    clear();
    addItems(options);
    setCurrentRow(0);
    qsizetype longest = 0;
    for (const QString& option : options)
        longest = std::max(longest, option.size());
    // Falls back to the font height when the first row reports no size hint.
    const int rowHeight = sizeHintForRow(0) > 0 ? sizeHintForRow(0) : fontMetrics().height();
    // Width grows with the longest option: for 4 characters and a frame width of 1 it is
    // 16*4+2+2+8 = 76. The height is one row per option plus the frame.
    resize(static_cast<int>(16 * longest + 2) + 2 * frameWidth() + 8,
        static_cast<int>(rowHeight * options.size() + 5 + 2 * frameWidth()));
    move(globalPosition);
    show();
    setFocus();
}

void ChoiceList::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // With no current item the list still closes but emits nothing.
        choose(currentItem());
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QListWidget::keyPressEvent(event);
}

void ChoiceList::choose(QListWidgetItem* item)
{
    close();
    if (item)
        emit chosen(item->text());
}

}  // namespace rezori
