#pragma once

#include "core/users/LoginRights.h"

#include <QDialog>

class QListWidget;

namespace rezori {

class UserDirectory;

// "输入法设置": the desktop's input methods; "切换" switches to the chosen
// one, "设为默认" keeps it as the user's preferred input method.
class InputMethodForm : public QDialog {
    Q_OBJECT

public:
    InputMethodForm(UserDirectory& users, const TLoginQX& login, QWidget* parent = nullptr);

private:
    QString chosen() const;

    UserDirectory& users_;
    const TLoginQX& login_;
    QListWidget* list_ = nullptr;
};

}  // namespace rezori
