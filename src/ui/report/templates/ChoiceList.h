#pragma once

#include <QListWidget>

namespace rezori {

// The borderless list of a choice mark's options, opened at the caret. Enter
// or a click on an entry chooses it; Escape or closing the list otherwise
// (a click elsewhere) chooses nothing.
class ChoiceList : public QListWidget {
    Q_OBJECT

public:
    explicit ChoiceList(QWidget* parent = nullptr);

    // Shows the options with the first one selected, below the point.
    void popup(const QStringList& options, const QPoint& globalPosition);

signals:
    void chosen(const QString& option);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void choose(QListWidgetItem* item);
};

}  // namespace rezori
