#pragma once

#include "workflow/settings/DictionaryTable.h"

#include <QGroupBox>

class QAction;
class QLineEdit;
class QListWidget;

namespace rezori {

// One dictionary group of page "临床信息": the rows, a field and "添加",
// "删除", "修改". A click on a row remembers its id and copies its text into
// the field.
class DictionaryBox : public QGroupBox {
    Q_OBJECT

public:
    DictionaryBox(const Connection& connection, settings::DictionaryTable::Kind kind, QWidget* parent = nullptr);

    void reload();
    // An item of the rows' context menu.
    void addRowsAction(QAction* action);

signals:
    void rowChosen(const QString& text);

private:
    void chosen();
    void add();
    void remove();
    void change();
    // Runs an action that may refuse with a message; reloads when it ran.
    template <typename Action> void act(Action&& action);

    settings::DictionaryTable table_;
    QListWidget* rows_ = nullptr;
    QLineEdit* field_ = nullptr;
    int rememberedId_ = 0;
};

}  // namespace rezori
