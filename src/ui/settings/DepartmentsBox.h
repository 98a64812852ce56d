/*
 * Declares the 临床科室 settings page over the main connection. The connection is held by reference,
 * so it must outlive the page. reload refills the department list; the buttons and the list drive
 * the private handlers.
 */
#pragma once

#include <QWidget>

class QLineEdit;
class QListWidget;

namespace rezori {

class Connection;

// Page "临床科室": the requesting departments and their doctors.
class DepartmentsBox : public QWidget {
    Q_OBJECT

public:
    DepartmentsBox(const Connection& main, QWidget* parent = nullptr);

    void reload();

private:
    void departmentChosen();
    void addDepartment();
    void addDoctor();
    void removeDepartment();
    void removeDoctor();
    bool confirm(const QString& question);
    void report(const QString& message, QWidget* focus);

    const Connection& main_;
    QListWidget* departments_ = nullptr;
    QListWidget* doctors_ = nullptr;
    QLineEdit* department_ = nullptr;
    QLineEdit* doctor_ = nullptr;
};

}  // namespace rezori
