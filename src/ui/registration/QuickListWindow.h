#pragma once

#include <QDialog>
#include <QList>
#include <QSqlRecord>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QTableView;

namespace rezori {

class Connection;
class TSystemParams;

// "快速列表": earlier examinations found by name, room, sex, age and date,
// whose patient data "获取信息" copies into the examination being edited.
class QuickListWindow : public QDialog {
    Q_OBJECT

public:
    // `copy` receives the chosen examination's row and whether a new
    // examination comes first; true closes the window.
    QuickListWindow(const Connection& connection, TSystemParams& params, QString room,
        std::function<bool(const QSqlRecord&, bool newFirst)> copy, QWidget* parent = nullptr);

    // "查询".
    void search();
    // "获取信息".
    void fetch();
    // "当日", "三天内", "五天内".
    void setDaysBack(int days);

    const QList<QSqlRecord>& rows() const { return rows_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    const Connection& connection_;
    TSystemParams& params_;
    QString room_;
    std::function<bool(const QSqlRecord&, bool)> copy_;
    QLineEdit* name_ = nullptr;
    QComboBox* rooms_ = nullptr;
    QComboBox* sex_ = nullptr;
    QLineEdit* age_ = nullptr;
    QDateEdit* from_ = nullptr;
    QDateEdit* to_ = nullptr;
    QCheckBox* newFirst_ = nullptr;
    QTableView* grid_ = nullptr;
    QList<QSqlRecord> rows_;
    bool searched_ = false;
};

}  // namespace rezori
