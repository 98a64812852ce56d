#pragma once

#include <QDialog>
#include <QList>
#include <QSqlRecord>
#include <functional>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QTableView;

namespace rezori {

class Connection;
class PathMap;

// "登记列表": the day's registrations with the search box, the id query and
// the take-over of the chosen registration. Its fields are reset on every
// show; a database error is shown and leaves the list as it was.
class RegistrationListWindow : public QDialog {
    Q_OBJECT

public:
    // `takeOver` turns the registration into an examination; true closes the window.
    RegistrationListWindow(const Connection& connection, const PathMap& paths,
        std::function<bool(const QSqlRecord&)> takeOver, QWidget* parent = nullptr);

    // "查询".
    void search();
    // "SelectID" with the id edit's text.
    void searchById();
    // The calling system's message: the list on that registration.
    void showRegistration(const QString& id);
    // "确定".
    void takeOverSelected();
    // "查看申请单".
    void showRequestForm();

    const QList<QSqlRecord>& rows() const { return rows_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void resetFields();
    void showRows(const QList<QSqlRecord>& rows);
    bool run(const std::function<QList<QSqlRecord>()>& query);

    const Connection& connection_;
    const PathMap& paths_;
    std::function<bool(const QSqlRecord&)> takeOver_;
    QComboBox* examClass_ = nullptr;
    QDateEdit* from_ = nullptr;
    QDateEdit* to_ = nullptr;
    QLineEdit* name_ = nullptr;
    QComboBox* sex_ = nullptr;
    QLineEdit* age_ = nullptr;
    QComboBox* ageUnit_ = nullptr;
    QLineEdit* outpatient_ = nullptr;
    QLineEdit* inpatient_ = nullptr;
    QComboBox* state_ = nullptr;
    QLineEdit* id_ = nullptr;
    QTableView* grid_ = nullptr;
    QList<QSqlRecord> rows_;
    bool searched_ = false;
    bool keepFieldsOnShow_ = false;
};

}  // namespace rezori
