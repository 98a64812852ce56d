#pragma once

#include <QGroupBox>

class QLineEdit;
class QListWidget;

namespace rezori {

class Connection;

// The room list of page "站点管理": "增加到允许" appends the chosen room to
// the room filter field, "清空重新设置" empties it.
class RoomsBox : public QGroupBox {
    Q_OBJECT

public:
    RoomsBox(const Connection& main, QLineEdit& filter, QWidget* parent = nullptr);

    void reload();

private:
    const Connection& main_;
    QLineEdit& filter_;
    QListWidget* rooms_ = nullptr;
};

}  // namespace rezori
