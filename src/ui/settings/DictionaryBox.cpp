/*
 * Maintains one dictionary table in a group box. The list shows its rows with each id in
 * Qt::UserRole. 添加, 修改 and 删除 all go through act, which runs the table call under reported and
 * shows any refusal text. On success act clears the field and reloads the list.
 */
#include "ui/settings/DictionaryBox.h"

#include "ui/settings/Reported.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

namespace rezori {

DictionaryBox::DictionaryBox(const Connection& connection, settings::DictionaryTable::Kind kind, QWidget* parent)
    : QGroupBox(settings::DictionaryTable::tableName(kind), parent), table_(connection, kind)
{
    // The object names are built from the title, which is the table's name, so each kind gets its
    // own names.
    setObjectName(QStringLiteral("GB_") + title());
    auto* grid = new QGridLayout(this);
    rows_ = new QListWidget(this);
    rows_->setObjectName(QStringLiteral("LB_") + title());
    field_ = new QLineEdit(this);
    field_->setObjectName(QStringLiteral("E_") + title());
    grid->addWidget(rows_, 0, 0, 1, 3);
    grid->addWidget(field_, 1, 0, 1, 3);
    const struct {
        const char* text;
        void (DictionaryBox::*action)();
    } buttons[] = {{"添加", &DictionaryBox::add}, {"删除", &DictionaryBox::remove}, {"修改", &DictionaryBox::change}};
    int column = 0;
    for (const auto& entry : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(entry.text), this);
        button->setObjectName(QStringLiteral("B_") + title() + QString::fromUtf8(entry.text));
        connect(button, &QPushButton::clicked, this, entry.action);
        grid->addWidget(button, 2, column++);
    }
    connect(rows_, &QListWidget::itemClicked, this, &DictionaryBox::chosen);
}

void DictionaryBox::reload()
{
    QList<settings::DictionaryTable::Row> rows;
    if (!reported(this, title(), [&] { rows = table_.rows(); }))
        return;
    rows_->clear();
    for (const auto& row : rows) {
        auto* item = new QListWidgetItem(row.text, rows_);
        item->setData(Qt::UserRole, row.id);
    }
}

void DictionaryBox::addRowsAction(QAction* action)
{
    rows_->setContextMenuPolicy(Qt::ActionsContextMenu);
    rows_->addAction(action);
}

void DictionaryBox::chosen()
{
    QListWidgetItem* item = rows_->currentItem();
    if (!item)
        return;
    // change edits this remembered id, not the current item, so it targets the row clicked last.
    // Before any click the id is 0.
    rememberedId_ = item->data(Qt::UserRole).toInt();
    field_->setText(item->text());
    emit rowChosen(item->text());
}

template <typename Action> void DictionaryBox::act(Action&& action)
{
    QString refused;
    if (!reported(this, title(), [&] { refused = action(); }))
        return;
    if (!refused.isEmpty()) {
        QMessageBox::information(this, title(), refused);
        return;
    }
    field_->clear();
    reload();
}

void DictionaryBox::add()
{
    act([this] { return table_.add(field_->text()); });
}

void DictionaryBox::change()
{
    act([this] { return table_.change(rememberedId_, field_->text()); });
}

void DictionaryBox::remove()
{
    QListWidgetItem* item = rows_->currentItem();
    if (!item
        || QMessageBox::question(this, title(), QStringLiteral("确定删除“%1”吗?").arg(item->text()))
            != QMessageBox::Yes)
        return;
    // The id is captured before the call. remove never refuses, so it returns an empty string.
    act([this, id = item->data(Qt::UserRole).toInt()] {
        table_.remove(id);
        return QString();
    });
}

}  // namespace rezori
