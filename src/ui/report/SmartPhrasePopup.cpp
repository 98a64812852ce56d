/*
 * Shows a list of phrases in a frameless popup below a caret and reports the picked phrase through
 * chosen. offer fills, sizes and places the popup and gives the list the keyboard. Return, Enter
 * and a click all go through choose, while Escape closes without emitting.
 */
#include "ui/report/SmartPhrasePopup.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QVBoxLayout>

namespace rezori {

namespace {

constexpr int kBelowCaret = 20;
constexpr int kWidth = 320;
constexpr int kMostRowsShown = 12;

}  // namespace

SmartPhrasePopup::SmartPhrasePopup(QWidget* parent) : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("SmartPhrasePopup"));
    setWindowTitle(QStringLiteral("调出词库"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("lst_CiKu"));
    column->addWidget(list_);
    setFocusProxy(list_);
    // The filter watches key presses on the list itself, because the list, not the popup, holds
    // focus while it is shown.
    list_->installEventFilter(this);
    connect(list_, &QListWidget::itemClicked, this, &SmartPhrasePopup::choose);
}

bool SmartPhrasePopup::offer(const QStringList& phrases, const QPoint& caretOnScreen)
{
    list_->clear();
    if (phrases.isEmpty()) {
        hide();
        return false;
    }
    list_->addItems(phrases);
    list_->setCurrentRow(0);
    const int rows = qMin(int(phrases.size()), kMostRowsShown);
    // The height is the shown rows times the first row's height plus both frame edges. With 30
    // phrases, 12 rows are sized and the rest scroll.
    resize(kWidth, rows * list_->sizeHintForRow(0) + 2 * list_->frameWidth());
    move(caretOnScreen + QPoint(0, kBelowCaret));
    show();
    list_->setFocus();
    return true;
}

bool SmartPhrasePopup::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            choose(list_->currentItem());
            return true;
        case Qt::Key_Escape:
            close();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SmartPhrasePopup::choose(const QListWidgetItem* item)
{
    if (!item)
        return;
    const QString phrase = item->text();
    // The popup is closed before chosen is emitted, so a receiver that calls offer again is not
    // undone by this close.
    close();
    emit chosen(phrase);
}

}  // namespace rezori
