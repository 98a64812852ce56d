/*
 * Edits the requesting departments and their doctors through settings::RequestingDoctors on the
 * main connection, with one list and one field for each. Every query runs inside reported, and a
 * list is refilled only when that call returned true. Clicking a department copies its name into
 * the department field and loads its doctors. Add calls return a non-empty message when they
 * refuse; it is shown in a box and the lists stay as they were.
 */
#include "ui/settings/DepartmentsBox.h"

#include "ui/settings/Reported.h"
#include "workflow/settings/RequestingDoctors.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

namespace rezori {

namespace {

QPushButton* button(const QString& text, const char* name, QWidget* parent)
{
    auto* result = new QPushButton(text, parent);
    result->setObjectName(QString::fromLatin1(name));
    return result;
}

// The same caption is used for every message box and every reported call on this page.
QString title()
{
    return QStringLiteral("临床科室");
}

}  // namespace

DepartmentsBox::DepartmentsBox(const Connection& main, QWidget* parent) : QWidget(parent), main_(main)
{
    auto* row = new QHBoxLayout(this);
    auto* departmentBox = new QGroupBox(QStringLiteral("申请科室"), this);
    auto* doctorBox = new QGroupBox(QStringLiteral("申请医生"), this);
    row->addWidget(departmentBox);
    row->addWidget(doctorBox);

    // Lays out one side: the list and then the field, each across two columns. The new widgets are
    // stored through the reference parameters. The grid is returned so that the two buttons can go
    // into row 2, columns 0 and 1.
    auto fill = [](QGroupBox* box, QListWidget*& list, QLineEdit*& field, const char* listName, const char* fieldName) {
        auto* grid = new QGridLayout(box);
        list = new QListWidget(box);
        list->setObjectName(QString::fromLatin1(listName));
        field = new QLineEdit(box);
        field->setObjectName(QString::fromLatin1(fieldName));
        grid->addWidget(list, 0, 0, 1, 2);
        grid->addWidget(field, 1, 0, 1, 2);
        return grid;
    };
    QGridLayout* departmentGrid = fill(departmentBox, departments_, department_, "LB_Departments", "E_Department");
    QGridLayout* doctorGrid = fill(doctorBox, doctors_, doctor_, "LB_Doctors", "E_Doctor");
    QPushButton* addDepartment = button(QStringLiteral("添加"), "B_AddDepartment", departmentBox);
    QPushButton* removeDepartment = button(QStringLiteral("删除"), "B_DeleteDepartment", departmentBox);
    QPushButton* addDoctor = button(QStringLiteral("添加"), "B_AddDoctor", doctorBox);
    QPushButton* removeDoctor = button(QStringLiteral("删除"), "B_DeleteDoctor", doctorBox);
    departmentGrid->addWidget(addDepartment, 2, 0);
    departmentGrid->addWidget(removeDepartment, 2, 1);
    doctorGrid->addWidget(addDoctor, 2, 0);
    doctorGrid->addWidget(removeDoctor, 2, 1);

    // itemClicked fires only on a mouse click, so moving the current item with the keyboard
    // neither loads doctors nor fills the field.
    connect(departments_, &QListWidget::itemClicked, this, &DepartmentsBox::departmentChosen);
    connect(addDepartment, &QPushButton::clicked, this, &DepartmentsBox::addDepartment);
    connect(removeDepartment, &QPushButton::clicked, this, &DepartmentsBox::removeDepartment);
    connect(addDoctor, &QPushButton::clicked, this, &DepartmentsBox::addDoctor);
    connect(removeDoctor, &QPushButton::clicked, this, &DepartmentsBox::removeDoctor);
}

// The list is replaced only when the query succeeded, so a failure keeps the old rows. The doctor
// list is left untouched here.
void DepartmentsBox::reload()
{
    QStringList departments;
    if (reported(this, title(), [&] { departments = settings::RequestingDoctors(main_).departments(); })) {
        departments_->clear();
        departments_->addItems(departments);
    }
}

void DepartmentsBox::departmentChosen()
{
    QListWidgetItem* item = departments_->currentItem();
    if (!item)
        return;
    // The name is copied into the field so that the add calls use this department.
    department_->setText(item->text());
    QStringList doctors;
    if (reported(this, title(), [&] { doctors = settings::RequestingDoctors(main_).doctors(item->text()); })) {
        doctors_->clear();
        doctors_->addItems(doctors);
    }
}

void DepartmentsBox::report(const QString& message, QWidget* focus)
{
    QMessageBox::information(this, title(), message);
    if (focus)
        focus->setFocus();
}

bool DepartmentsBox::confirm(const QString& question)
{
    return QMessageBox::question(this, title(), question) == QMessageBox::Yes;
}

void DepartmentsBox::addDepartment()
{
    QString refused;
    if (!reported(this, title(),
            [&] { refused = settings::RequestingDoctors(main_).addDepartment(department_->text(), doctor_->text()); }))
        return;
    if (!refused.isEmpty()) {
        report(refused, department_->text().isEmpty() ? static_cast<QWidget*>(department_) : doctor_);
        return;
    }
    reload();
}

void DepartmentsBox::addDoctor()
{
    QString refused;
    if (!reported(this, title(),
            [&] { refused = settings::RequestingDoctors(main_).addDoctor(department_->text(), doctor_->text()); }))
        return;
    if (!refused.isEmpty()) {
        report(refused, nullptr);
        return;
    }
    doctor_->clear();
    // The doctors are reloaded for the current list item, which can differ from the name typed
    // into the department field.
    departmentChosen();
}

void DepartmentsBox::removeDepartment()
{
    QListWidgetItem* item = departments_->currentItem();
    // Without a current department, or without a Yes answer, nothing is removed.
    if (!item || !confirm(QStringLiteral("确定删除科室“%1”及其全部申请医生吗?").arg(item->text())))
        return;
    if (!reported(this, title(), [&] { settings::RequestingDoctors(main_).removeDepartment(item->text()); }))
        return;
    // Both the doctor list and the field are cleared, because they belonged to the removed
    // department.
    doctors_->clear();
    department_->clear();
    reload();
}

void DepartmentsBox::removeDoctor()
{
    QListWidgetItem* department = departments_->currentItem();
    QListWidgetItem* doctor = doctors_->currentItem();
    // Both a current department and a current doctor are required.
    if (!department || !doctor
        || !confirm(QStringLiteral("确定从科室“%1”删除申请医生“%2”吗?").arg(department->text(), doctor->text())))
        return;
    if (!reported(this, title(),
            [&] { settings::RequestingDoctors(main_).removeDoctor(department->text(), doctor->text()); }))
        return;
    departmentChosen();
}

}  // namespace rezori
