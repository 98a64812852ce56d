#pragma once

#include "core/users/NewUserEntry.h"

#include <QDialog>

class QLineEdit;

namespace rezori {

class UserDirectory;

// "注册新用户": a doctor registers an account from the login window.
class TRegUserForm : public QDialog {
    Q_OBJECT

public:
    explicit TRegUserForm(UserDirectory& users, QWidget* parent = nullptr);

private:
    void registerUser();
    QLineEdit* fieldOf(NewUserEntry::Field field) const;
    void tell(const QString& text);

    UserDirectory& users_;
    QLineEdit* number_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* password_ = nullptr;
    QLineEdit* repeated_ = nullptr;
};

}  // namespace rezori
