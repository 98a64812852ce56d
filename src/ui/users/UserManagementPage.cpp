/*
 * Shows all users in a read-only grid, with fields below that mirror the selected row and are used
 * to add, modify or delete through UserDirectory on behalf of actor_. Each action maps the
 * returned UserChange to a message and calls refresh() on success, which reloads the roles and
 * rows, clears the fields and reapplies rowChosen. rowChosen also decides what is enabled. A user
 * with B_SysSetup gets every control. Others can only set the password and modify their own row.
 */
#include "ui/users/UserManagementPage.h"

#include "core/users/UserDirectory.h"
#include "ui/users/PasswordPrompt.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>

namespace rezori {

namespace {

// The column order matches the header labels set in the constructor.
enum Column { IdColumn, NumberColumn, NameColumn, CategoryColumn };

}  // namespace

UserManagementPage::UserManagementPage(UserDirectory& users, const TLoginQX& actor, QWidget* parent)
    : QWidget(parent), users_(users), actor_(actor)
{
    setObjectName(QStringLiteral("UserManagementPage"));
    grid_ = new QTableWidget(0, 4, this);
    grid_->setObjectName(QStringLiteral("Grid_Users"));
    grid_->setHorizontalHeaderLabels(
        {QStringLiteral("ID"), QStringLiteral("工号"), QStringLiteral("姓名"), QStringLiteral("角色")});
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells cannot be edited in place; all changes go through the fields below.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->verticalHeader()->hide();

    number_ = new QLineEdit(this);
    number_->setObjectName(QStringLiteral("Edt_Number"));
    number_->setValidator(new QIntValidator(1, 999999999, number_));
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("Edt_Name"));
    category_ = new QComboBox(this);
    category_->setObjectName(QStringLiteral("Cbx_Category"));
    password_ = new QLineEdit(this);
    password_->setObjectName(QStringLiteral("Edt_Password"));
    password_->setEchoMode(QLineEdit::Password);
    // An empty password field means the password stays unchanged on modify.
    password_->setPlaceholderText(QStringLiteral("不修改密码时留空"));
    add_ = new QPushButton(QStringLiteral("添加"), this);
    add_->setObjectName(QStringLiteral("Btn_Add"));
    modify_ = new QPushButton(QStringLiteral("修改"), this);
    modify_->setObjectName(QStringLiteral("Btn_Modify"));
    delete_ = new QPushButton(QStringLiteral("删除"), this);
    delete_->setObjectName(QStringLiteral("Btn_Delete"));

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("工号:"), number_);
    fields->addRow(QStringLiteral("姓名:"), name_);
    fields->addRow(QStringLiteral("类别:"), category_);
    fields->addRow(QStringLiteral("密码:"), password_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* button : {add_, modify_, delete_})
        buttons->addWidget(button);
    auto* column = new QVBoxLayout(this);
    column->addWidget(grid_, 1);
    column->addLayout(fields);
    column->addLayout(buttons);

    connect(grid_, &QTableWidget::itemSelectionChanged, this, &UserManagementPage::rowChosen);
    connect(add_, &QPushButton::clicked, this, &UserManagementPage::addUser);
    connect(modify_, &QPushButton::clicked, this, &UserManagementPage::modifyUser);
    connect(delete_, &QPushButton::clicked, this, &UserManagementPage::deleteUser);
    refresh();
}

void UserManagementPage::refresh()
{
    // The roles are reloaded before the rows so that rowChosen can select the row's role by text.
    category_->clear();
    category_->addItems(users_.roleNames());
    const QList<ManagedUser> users = users_.managedUsers();
    grid_->setRowCount(int(users.size()));
    for (int row = 0; row < users.size(); ++row) {
        const ManagedUser& user = users[row];
        grid_->setItem(row, IdColumn, new QTableWidgetItem(QString::number(user.id)));
        grid_->setItem(row, NumberColumn, new QTableWidgetItem(QString::number(user.number)));
        grid_->setItem(row, NameColumn, new QTableWidgetItem(user.name));
        grid_->setItem(row, CategoryColumn, new QTableWidgetItem(user.role));
    }
    // The fields are cleared, and then rowChosen reapplies enabling for whatever selection
    // remains.
    number_->clear();
    name_->clear();
    password_->clear();
    rowChosen();
}

int UserManagementPage::selectedId() const
{
    const QList<QTableWidgetItem*> selected = grid_->selectedItems();
    // Reads the ID column of the selected row; callers treat 0 as nothing selected.
    return selected.isEmpty() ? 0 : grid_->item(selected.first()->row(), IdColumn)->text().toInt();
}

void UserManagementPage::rowChosen()
{
    const QList<QTableWidgetItem*> selected = grid_->selectedItems();
    const int row = selected.isEmpty() ? -1 : selected.first()->row();
    // With no row selected the fields keep their text, so values typed for a new user survive.
    if (row >= 0) {
        number_->setText(grid_->item(row, NumberColumn)->text());
        name_->setText(grid_->item(row, NameColumn)->text());
        category_->setCurrentText(grid_->item(row, CategoryColumn)->text());
        password_->clear();
    }
    const bool administrator = actor_.B_SysSetup;
    // "Own row" means the row's number text equals the actor's number text.
    const bool ownRow = row >= 0 && grid_->item(row, NumberColumn)->text() == actor_.number;
    for (QWidget* field : {static_cast<QWidget*>(number_), static_cast<QWidget*>(name_),
             static_cast<QWidget*>(category_), static_cast<QWidget*>(add_), static_cast<QWidget*>(delete_)})
        field->setEnabled(administrator);
    password_->setEnabled(administrator || ownRow);
    modify_->setEnabled(row >= 0 && (administrator || ownRow));
    // Narrows the loop's setting so that delete also needs a selected row.
    delete_->setEnabled(administrator && row >= 0);
}

void UserManagementPage::report(const QString& text)
{
    QMessageBox::information(this, QStringLiteral("用户管理"), text);
}

void UserManagementPage::addUser()
{
    // An empty number field converts to 0. Every outcome other than Done or NumberTaken reports
    // the missing-input message.
    switch (users_.addUser(
        actor_, number_->text().toInt(), name_->text().trimmed(), category_->currentText(), password_->text())) {
    case UserChange::Done:
        refresh();
        return;
    case UserChange::NumberTaken:
        report(QStringLiteral("该用户已存在!"));
        return;
    default:
        report(QStringLiteral("请输入工号、姓名和密码"));
        return;
    }
}

void UserManagementPage::modifyUser()
{
    const int id = selectedId();
    if (id == 0)
        return;
    // The old password is asked for on every modification, administrators included; Cancel
    // abandons the change.
    const std::optional<QString> old = askPassword(this, QStringLiteral("密码验证"), QStringLiteral("请输入旧密码:"));
    if (!old)
        return;
    switch (users_.modifyUser(actor_, id, number_->text().toInt(), name_->text().trimmed(), category_->currentText(),
        *old, password_->text())) {
    case UserChange::Done:
        refresh();
        return;
    case UserChange::WrongOldPassword:
        report(QStringLiteral("旧密码与新码不一致,请重新输入"));
        return;
    case UserChange::NumberTaken:
        report(QStringLiteral("该工号已被其他用户使用!"));
        return;
    case UserChange::NotAllowed:
        report(QStringLiteral("    您没有权限来执行此操作！"));
        return;
    default:
        report(QStringLiteral("请输入工号和姓名"));
        return;
    }
}

void UserManagementPage::deleteUser()
{
    const int id = selectedId();
    if (id == 0)
        return;
    switch (users_.deleteUser(actor_, id)) {
    case UserChange::Done:
        refresh();
        return;
    case UserChange::Protected:
        // A protected user draws a message only when the name field reads "admin"; otherwise
        // nothing is shown.
        if (name_->text().trimmed() == QLatin1String("admin"))
            report(QStringLiteral("你无权删除该用户!"));
        return;
    default:
        report(QStringLiteral("    您没有权限来执行此操作！"));
        return;
    }
}

}  // namespace rezori
