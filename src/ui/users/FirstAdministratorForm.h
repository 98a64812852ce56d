#pragma once

#include <QDialog>

class QLineEdit;

namespace rezori {

class UserDirectory;

// A station whose user table is empty asks for its first administrator
// (name, number, password twice); that user gets every right. There is no
// built-in account.
class FirstAdministratorForm : public QDialog {
    Q_OBJECT

public:
    explicit FirstAdministratorForm(UserDirectory& users, QWidget* parent = nullptr);

private:
    void create();

    UserDirectory& users_;
    QLineEdit* number_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* password_ = nullptr;
    QLineEdit* repeated_ = nullptr;
};

}  // namespace rezori
