#pragma once

#include "core/users/LoginRights.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace rezori {

class UserDirectory;

// "用户管理": the station's users with their number, name and category.
// Users with B_SysSetup add, change and delete users; others may only change
// their own password.
class UserManagementPage : public QWidget {
    Q_OBJECT

public:
    UserManagementPage(UserDirectory& users, const TLoginQX& actor, QWidget* parent = nullptr);

    void refresh();

private:
    void rowChosen();
    void addUser();
    void modifyUser();
    void deleteUser();
    int selectedId() const;
    void report(const QString& text);

    UserDirectory& users_;
    const TLoginQX& actor_;
    QTableWidget* grid_ = nullptr;
    QLineEdit* number_ = nullptr;
    QLineEdit* name_ = nullptr;
    QComboBox* category_ = nullptr;
    QLineEdit* password_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* modify_ = nullptr;
    QPushButton* delete_ = nullptr;
};

}  // namespace rezori
