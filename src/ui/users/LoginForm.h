#pragma once

#include "core/users/LoginRights.h"
#include "core/users/UserDirectory.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;

namespace rezori {

// The login window: user name and number drop-downs, the password, "确定",
// "退出" (ends the program), "注册" and the password change "密　码:". Its
// layout comes from "LogoConfig.ini" of the program directory. Accepted once
// a user has logged in; rejected when the program is to end.
class Tlogoform : public QDialog {
    Q_OBJECT

public:
    Tlogoform(UserDirectory& users, const QString& programDirectory, QWidget* parent = nullptr);

    // The logged-in user after acceptance.
    const TLoginQX& login() const { return login_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillUsers();
    void nameChosen();
    void numberChosen();
    void confirm();
    void changePasswords();
    void openRegistration();
    void askSecondPassword(const TLoginQX& user);
    bool reportChange(const std::function<UserChange()>& change, const QString& done);
    void information(const QString& text);

    UserDirectory& users_;
    QString programDirectory_;
    TLoginQX login_;
    QComboBox* names_ = nullptr;
    QComboBox* numbers_ = nullptr;
    QLineEdit* password_ = nullptr;
    QLabel* nameLabel_ = nullptr;
    QLabel* saveLayoutLabel_ = nullptr;
};

}  // namespace rezori
