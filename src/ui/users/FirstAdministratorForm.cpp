/*
 * Creates the first administrator of a station that has no users yet. "创建" runs create() instead
 * of closing the window. create() validates the four fields through NewUserEntry and then asks the
 * user directory for the account. Cancel, or a directory that already has users, ends with reject.
 * Success writes the daily log and accepts.
 */
#include "ui/users/FirstAdministratorForm.h"

#include "core/Error.h"
#include "core/log/DailyLog.h"
#include "core/users/NewUserEntry.h"
#include "core/users/UserDirectory.h"
#include "ui/common/MessageText.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace rezori {

FirstAdministratorForm::FirstAdministratorForm(UserDirectory& users, QWidget* parent) : QDialog(parent), users_(users)
{
    setObjectName(QStringLiteral("FirstAdministratorForm"));
    setWindowTitle(QStringLiteral("创建系统管理员"));
    auto* intro = new QLabel(
        QStringLiteral(
            "本工作站还没有用户。请设置第一位系统管理员，\n该用户拥有全部权限，可以在“用户管理”中添加其他用户。"),
        this);
    number_ = new QLineEdit(this);
    number_->setObjectName(QStringLiteral("Edt_Number"));
    // Typing is limited to whole numbers from 1 to 999999999, which fit in an int, so the toInt in
    // create() cannot overflow.
    number_->setValidator(new QIntValidator(1, 999999999, number_));
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("Edt_Name"));
    password_ = new QLineEdit(this);
    password_->setObjectName(QStringLiteral("Edt_Password"));
    password_->setEchoMode(QLineEdit::Password);
    repeated_ = new QLineEdit(this);
    repeated_->setObjectName(QStringLiteral("Edt_Password2"));
    repeated_->setEchoMode(QLineEdit::Password);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("创建"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("退出"));

    auto* form = new QFormLayout(this);
    form->addRow(intro);
    form->addRow(QStringLiteral("工号:"), number_);
    form->addRow(QStringLiteral("姓名:"), name_);
    form->addRow(QStringLiteral("密码:"), password_);
    form->addRow(QStringLiteral("确认密码:"), repeated_);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &FirstAdministratorForm::create);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void FirstAdministratorForm::create()
{
    const NewUserEntry entry {number_->text(), name_->text(), password_->text(), repeated_->text()};
    // When NewUserEntry reports a problem, its message is shown and the window stays open so the
    // fields can be corrected.
    if (const auto problem = entry.problem()) {
        QMessageBox::information(this, windowTitle(), displayedMessage(problem->message));
        return;
    }
    try {
        // Any result other than Done means users already exist, and the window closes with reject.
        // The name is trimmed here, but the password is passed exactly as typed.
        if (users_.createFirstAdministrator(number_->text().toInt(), name_->text().trimmed(), password_->text())
            != UserChange::Done) {
            QMessageBox::information(this, windowTitle(), QStringLiteral("已经有用户，请用已有的用户登录"));
            reject();
            return;
        }
    } catch (const Error& e) {
        QMessageBox::critical(this, windowTitle(), e.message());
        return;
    }
    // Written only after a Done result, with the trimmed name as it was stored.
    WriteLog(QStringLiteral("用户管理"),
        QStringLiteral("创建系统管理员 %1（工号 %2）").arg(name_->text().trimmed(), number_->text()));
    accept();
}

}  // namespace rezori
