#pragma once

#include "report/measurement/MeasurementItemTable.h"

#include <QWidget>
#include <functional>
#include <vector>

class QComboBox;
class QTableWidget;

namespace rezori {

class Connection;

// The measurement text memo M_ClData the panel writes its line into.
struct MeasurementMemo {
    std::function<QString()> currentText;
    // Also brings the memo's page to the front.
    std::function<void(const QString&)> setText;
};

// The right-hand tab "测量": the category box cbx_clxm ("测量项目"), the
// value list clVE (item | value, a pick list of the item's candidates
// showing the first one) and the buttons "清除" and "确定"; the list's
// context menu "增加", "修改", "删除", "上移", "下移", "重新自动设定顺序".
// "确定" turns the values into one line of measurement text in the memo.
// A category may also be typed, to give it its first item.
class MeasurementItemsPanel : public QWidget {
    Q_OBJECT

public:
    // The main database's connection, once it is open (nullptr before).
    using MainConnection = std::function<const Connection*()>;

    explicit MeasurementItemsPanel(MainConnection mainConnection, QWidget* parent = nullptr);

    void setMemo(MeasurementMemo memo) { memo_ = std::move(memo); }
    // Fills the category box again, keeping the chosen category.
    void showCategories();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString category() const;
    // The value list follows the category box; values typed stay while the
    // category does.
    void categoryChosen();
    void showItems();
    void clearValues();
    void confirm();
    void showMenu(const QPoint& position);
    void addItem();
    void renameItem();
    void removeItem();
    void moveItem(MeasurementItemTable::Move direction);
    void renumber();
    // The current row's item, empty without one.
    QString currentItem() const;
    // Runs a change of the table and shows the category's items again; a
    // refusal or a database failure is shown instead.
    template <typename Change> void change(Change change);
    void tell(const QString& message);

    MainConnection mainConnection_;
    MeasurementMemo memo_;
    QString shownCategory_;
    std::vector<MeasurementItem> items_;
    QComboBox* categories_ = nullptr;
    QTableWidget* values_ = nullptr;
};

}  // namespace rezori
