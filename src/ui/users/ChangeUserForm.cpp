/*
 * Lets another user take over the station. Two editable drop-downs list the displayed users' names
 * and numbers. Picking an entry in one selects the same index in the other, and Enter in either
 * looks up its partner by text. switchUser checks the name and password with the directory and
 * then asks the refusal callback. Only when both pass does it store the chosen login, mark that
 * user logged in and write the daily log.
 */
#include "ui/users/ChangeUserForm.h"

#include "core/log/DailyLog.h"
#include "core/users/UserDirectory.h"
#include "ui/common/MessageText.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace rezori {

TChangeUserForm::TChangeUserForm(UserDirectory& users, SwitchRefused refused, QWidget* parent)
    : QDialog(parent), users_(users), refused_(std::move(refused))
{
    setObjectName(QStringLiteral("TChangeUserForm"));
    setWindowTitle(QStringLiteral("切换用户"));
    names_ = new QComboBox(this);
    names_->setObjectName(QStringLiteral("usercombox"));
    names_->setEditable(true);
    numbers_ = new QComboBox(this);
    numbers_->setObjectName(QStringLiteral("ghcombox"));
    numbers_->setEditable(true);
    // Both lists are filled in one pass, so index i names the same user in each. The activated
    // handlers below rely on this.
    for (const UserEntry& user : users_.displayedUsers()) {
        names_->addItem(user.name);
        numbers_->addItem(QString::number(user.number));
    }
    password_ = new QLineEdit(this);
    password_->setObjectName(QStringLiteral("pwedit"));
    password_->setEchoMode(QLineEdit::Password);
    auto* switchButton = new QPushButton(QStringLiteral("切换"), this);
    switchButton->setObjectName(QStringLiteral("SB_Change"));
    // Enter in a drop-down looks up the other one; only Enter in the password switches.
    switchButton->setAutoDefault(false);

    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("用户名:"), names_);
    form->addRow(QStringLiteral("工　号:"), numbers_);
    form->addRow(QStringLiteral("密　码:"), password_);
    form->addRow(switchButton);

    // Enter in one drop-down looks the other one up.
    connect(names_->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        const std::optional<int> number = users_.numberOfName(names_->currentText().trimmed());
        // An unknown name clears the number box instead of leaving the previous number there.
        numbers_->setCurrentText(number ? QString::number(*number) : QString());
        password_->setFocus();
    });
    connect(numbers_->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        bool ok = false;
        // Text that is not a whole number clears the name box, as does a number the directory does
        // not know.
        const int number = numbers_->currentText().trimmed().toInt(&ok);
        names_->setCurrentText(ok ? users_.nameOfNumber(number).value_or(QString()) : QString());
        password_->setFocus();
    });
    connect(names_, &QComboBox::activated, this, [this](int index) { numbers_->setCurrentIndex(index); });
    connect(numbers_, &QComboBox::activated, this, [this](int index) { names_->setCurrentIndex(index); });
    connect(switchButton, &QPushButton::clicked, this, &TChangeUserForm::switchUser);
    connect(password_, &QLineEdit::returnPressed, this, &TChangeUserForm::switchUser);
}

void TChangeUserForm::switchUser()
{
    TLoginQX chosen;
    // Only the name text and the password go to the check. The number box only helps fill in the
    // name.
    switch (users_.checkSwitch(names_->currentText().trimmed(), password_->text(), &chosen)) {
    case LoginCheck::EmptyName:
        QMessageBox::information(this, windowTitle(), QStringLiteral("请输入用户名"));
        return;
    case LoginCheck::WrongPassword:
        QMessageBox::information(this, windowTitle(), QStringLiteral("密码错误，请重新输入!"));
        return;
    case LoginCheck::Accepted:
        break;
    }
    // A refused switch still closes the dialog with accept but leaves switched_ false, so the
    // caller keeps the current user. Without a callback, no switch is refused.
    if (refused_ && refused_(chosen.number)) {
        QMessageBox::information(this, QStringLiteral("切换用户"),
            displayedMessage(QStringLiteral(
                "   当前记录的已打印，且检查医生与要切换的医生不一致！\r\n\r\n请返回后，新建病例后，再切换！！！")));
        accept();
        return;
    }
    login_ = chosen;
    switched_ = true;
    users_.SetLoggedIn(login_.name, true);
    WriteLog(QStringLiteral("切换用户"), QStringLiteral("切换到 %1（工号 %2）").arg(login_.name, login_.number));
    accept();
}

}  // namespace rezori
