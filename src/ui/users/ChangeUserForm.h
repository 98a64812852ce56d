#pragma once

#include "core/users/LoginRights.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLineEdit;

namespace rezori {

class UserDirectory;

// "切换用户": another user takes over the running workstation. The window
// closes after a correct password whether the switch is then done or
// refused; `switched()` tells which.
class TChangeUserForm : public QDialog {
    Q_OBJECT

public:
    // `refused` decides, for the chosen user number, whether the open
    // examination forbids the switch.
    using SwitchRefused = std::function<bool(const QString& chosenNumber)>;

    TChangeUserForm(UserDirectory& users, SwitchRefused refused, QWidget* parent = nullptr);

    bool switched() const { return switched_; }
    const TLoginQX& login() const { return login_; }

private:
    void switchUser();

    UserDirectory& users_;
    SwitchRefused refused_;
    TLoginQX login_;
    bool switched_ = false;
    QComboBox* names_ = nullptr;
    QComboBox* numbers_ = nullptr;
    QLineEdit* password_ = nullptr;
};

}  // namespace rezori
