/*
 * Asks the logged-in user for their second password and keeps whether it matched. The check runs
 * in done(), so it happens however the dialog ends. AskAdministratorPassword then reads the result
 * after exec() returns.
 */
#include "ui/users/AdminPasswordForm.h"

#include "core/users/UserDirectory.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rezori {

// The user number is converted once with toInt. A number that is not a whole number is checked as
// 0.
AdminPasswordForm::AdminPasswordForm(UserDirectory& users, const TLoginQX& login, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint),
      users_(users),
      number_(login.number.toInt())
{
    setObjectName(QStringLiteral("AdminPasswordForm"));
    setWindowTitle(QStringLiteral("报告修改授权"));
    setModal(true);
    password_ = new QLineEdit(this);
    password_->setObjectName(QStringLiteral("Edt_SecondPwd"));
    password_->setEchoMode(QLineEdit::Password);
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setDefault(true);
    auto* status = new QLabel(QStringLiteral("工号:%1    姓名:%2").arg(login.number, login.name), this);
    status->setObjectName(QStringLiteral("Lbl_User"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(QStringLiteral("请输入当前用户的管理密码"), this));
    column->addWidget(password_);
    column->addWidget(ok, 0, Qt::AlignRight);
    column->addWidget(status);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void AdminPasswordForm::done(int result)
{
    // This runs for accept and reject alike, and result is ignored, so closing the window after
    // typing the right password still authorises. authorised_ holds only the latest check.
    authorised_ = users_.verifySecondPassword(number_, password_->text());
    QDialog::done(result);
}

bool AskAdministratorPassword(UserDirectory& users, const TLoginQX& login, QWidget* parent)
{
    AdminPasswordForm form(users, login, parent);
    form.exec();
    return form.authorised();
}

}  // namespace rezori
