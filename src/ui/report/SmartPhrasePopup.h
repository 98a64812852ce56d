#pragma once

#include <QStringList>
#include <QWidget>

class QListWidget;
class QListWidgetItem;

namespace rezori {

// "调出词库": the smart phrases offered at an editor's caret, one list in a
// borderless popup that holds the keyboard while it is shown. Enter or a left
// click chooses a phrase; Escape, or a click outside, closes the list without
// a choice.
class SmartPhrasePopup : public QWidget {
    Q_OBJECT

public:
    explicit SmartPhrasePopup(QWidget* parent = nullptr);

    // Shows the phrases, the first one current, 20 pixels below the caret's
    // screen position. With no phrases nothing is shown and false returned.
    bool offer(const QStringList& phrases, const QPoint& caretOnScreen);

    QListWidget* list() const { return list_; }

signals:
    // The popup is closed by then.
    void chosen(const QString& phrase);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose(const QListWidgetItem* item);

    QListWidget* list_ = nullptr;
};

}  // namespace rezori
