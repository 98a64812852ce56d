#pragma once

#include <QDialog>

class QLineEdit;

namespace rezori {

struct TLoginQX;
class UserDirectory;

// "报告修改授权": the current user types their administrator password to
// authorise an exceptional change. "确定" and closing the window both check
// what is typed.
class AdminPasswordForm : public QDialog {
    Q_OBJECT

public:
    AdminPasswordForm(UserDirectory& users, const TLoginQX& login, QWidget* parent = nullptr);

    bool authorised() const { return authorised_; }

protected:
    void done(int result) override;

private:
    UserDirectory& users_;
    int number_;
    QLineEdit* password_ = nullptr;
    bool authorised_ = false;
};

// AskAdministratorPassword: shows the window and returns whether the typed
// text is the user's second password.
bool AskAdministratorPassword(UserDirectory& users, const TLoginQX& login, QWidget* parent);

}  // namespace rezori
