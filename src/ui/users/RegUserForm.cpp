/*
 * Lets a new user register from the login window. Pressing "注册" first validates the four raw field
 * texts through NewUserEntry; a problem is shown and focus moves to the field it names. Otherwise
 * the entry goes to UserDirectory::registerUser. Success shows a note and accepts the dialog; a
 * taken number or any other failure keeps the dialog open for correction. All messages pass
 * through tell(), which keeps its box above other windows.
 */
#include "ui/users/RegUserForm.h"

#include "core/users/NewUserEntry.h"
#include "core/users/UserDirectory.h"
#include "ui/common/MessageText.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace rezori {

TRegUserForm::TRegUserForm(UserDirectory& users, QWidget* parent) : QDialog(parent), users_(users)
{
    setObjectName(QStringLiteral("TRegUserForm"));
    setWindowTitle(QStringLiteral("注册新用户"));
    number_ = new QLineEdit(this);
    number_->setObjectName(QStringLiteral("Edt_GongHao"));
    // The validator allows 1 to 999999999, which fits in an int. It still allows empty input, so
    // the text can be empty when "注册" is pressed.
    number_->setValidator(new QIntValidator(1, 999999999, number_));
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("Edt_UserName"));
    password_ = new QLineEdit(this);
    password_->setObjectName(QStringLiteral("Edt_Password"));
    password_->setEchoMode(QLineEdit::Password);
    repeated_ = new QLineEdit(this);
    repeated_->setObjectName(QStringLiteral("Edt_Password2"));
    repeated_->setEchoMode(QLineEdit::Password);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("工号:"), number_);
    form->addRow(QStringLiteral("用户名:"), name_);
    form->addRow(QStringLiteral("请输入密码:"), password_);
    form->addRow(QStringLiteral("请重新输入密码:"), repeated_);
    auto* registerButton = new QPushButton(QStringLiteral("注册"), this);
    registerButton->setObjectName(QStringLiteral("Btn_Register"));
    auto* back = new QPushButton(QStringLiteral("返回"), this);
    back->setObjectName(QStringLiteral("Btn_Back"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(registerButton);
    buttons->addWidget(back);
    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addLayout(buttons);

    connect(registerButton, &QPushButton::clicked, this, &TRegUserForm::registerUser);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
}

void TRegUserForm::tell(const QString& text)
{
    // The text is passed through displayedMessage, and the box stays on top so it is not hidden
    // behind other windows.
    QMessageBox box(QMessageBox::Information, QStringLiteral("提示"), displayedMessage(text), QMessageBox::Ok, this);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}

// Repeated, and any value not matched above, map to the second password field.
QLineEdit* TRegUserForm::fieldOf(NewUserEntry::Field field) const
{
    switch (field) {
    case NewUserEntry::Field::Number:
        return number_;
    case NewUserEntry::Field::Name:
        return name_;
    case NewUserEntry::Field::Password:
        return password_;
    case NewUserEntry::Field::Repeated:
        break;
    }
    return repeated_;
}

void TRegUserForm::registerUser()
{
    // Validation sees the raw, untrimmed texts.
    const NewUserEntry entry {number_->text(), name_->text(), password_->text(), repeated_->text()};
    if (const auto problem = entry.problem()) {
        tell(problem->message);
        fieldOf(problem->field)->setFocus();
        return;
    }
    // Number and name are trimmed, but the password is passed exactly as typed.
    switch (users_.registerUser(number_->text().trimmed().toInt(), name_->text().trimmed(), password_->text())) {
    case UserChange::Done:
        tell(QStringLiteral("注册成功，请退出程序后重新登录!!\r\n"));
        accept();
        return;
    case UserChange::NumberTaken:
        tell(QStringLiteral("工号已存在请重新输入!\r\n"));
        return;
    default:
        tell(QStringLiteral("注册失败，请检查输入\r\n"));
        return;
    }
}

}  // namespace rezori
