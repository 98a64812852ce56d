#pragma once

#include "report/parts/OrganTable.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace rezori {

class Connection;
struct TLoginQX;

// "修改检查部位": the organ table as a grid (zid, 脏器, 费用, 代码, 显示顺序,
// 分类名称) with the clicked row's fields and its normal template's name;
// "增加", "修改" (the clicked row) and "删除" need the template-editing right.
class OrganMaintenanceDialog : public QDialog {
    Q_OBJECT

public:
    OrganMaintenanceDialog(const Connection& templates, const TLoginQX& user, QWidget* parent = nullptr);

private:
    void reload();
    void showRow(int row);
    Organ typedOrgan() const;
    void add();
    void modify();
    void remove();
    bool mayEdit();

    const Connection& templates_;
    const TLoginQX& user_;
    QList<Organ> organs_;
    int clickedRow_ = -1;
    QTableWidget* grid_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* fee_ = nullptr;
    QLineEdit* code_ = nullptr;
    QLineEdit* order_ = nullptr;
    QComboBox* className_ = nullptr;
    QLabel* normalTemplate_ = nullptr;
};

}  // namespace rezori
