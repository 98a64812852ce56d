#pragma once

#include "report/parts/Combinations.h"
#include "report/parts/ExaminationClassRecord.h"
#include "report/parts/ExaminationLists.h"
#include "report/parts/PartsSelection.h"

#include <QWidget>
#include <memory>

class QComboBox;
class QLineEdit;
class QListWidget;

namespace rezori {

class Connection;
class TSystemParams;
struct TLoginQX;

// The parts window "检查部位": the organs' check list bwlist with the class
// list lst_BWCkass, the saved combinations lst_ZuHe, the selection box
// bwedit (its context menu "修改顺序" opens the order window) and the fee
// box, the tabs that change combinations, parts and the class, method and
// route lists, and "确认" / "重选". Changing a shared list needs the
// template-editing right. "确认" hands the record's new fields and the
// chosen class, method, route and item name to the main window through
// `confirmed` and closes the window.
class PartsWindow : public QWidget {
    Q_OBJECT

public:
    explicit PartsWindow(TSystemParams& params, QWidget* parent = nullptr);
    ~PartsWindow() override;

    // The template connection and the logged-in user, both outliving the window.
    void open(const Connection& templates, const TLoginQX& user);
    // Shows the window for the open record's parts text and fee.
    void showFor(const QString& recordParts, const QString& recordFee);
    // A new record was created: the next showing starts from an empty selection.
    void markNewRecord() { newRecord_ = true; }

signals:
    void confirmed(const ConfirmedParts& parts, const ExaminationChoice& choice);

private:
    void refresh();
    void showEntries();
    void toggle(int row);
    void showClass(const QString& className);
    void showCombination(const QString& name);
    void orderParts();
    void confirm();
    void reselect();
    void addCombination();
    void editCombination();
    void removeCombination();
    void addPart();
    void renamePart();
    void removePart();
    void maintainOrgans();
    void listMenu(QComboBox* box, ExaminationList list, const QPoint& position);
    void fillList(QComboBox* box, ExaminationList list);
    bool mayEdit();
    Combination typedCombination() const;
    void tell(const QString& message);

    TSystemParams& params_;
    const Connection* templates_ = nullptr;
    const TLoginQX* user_ = nullptr;
    std::unique_ptr<ExaminationListProcedures> lists_;
    PartsSelection selection_;
    QString recordParts_;
    bool newRecord_ = false;
    QListWidget* parts_ = nullptr;
    QListWidget* classes_ = nullptr;
    QListWidget* combinations_ = nullptr;
    QLineEdit* selectionBox_ = nullptr;
    QLineEdit* fee_ = nullptr;
    QComboBox* itemName_ = nullptr;
    QComboBox* className_ = nullptr;
    QComboBox* method_ = nullptr;
    QComboBox* route_ = nullptr;
    QLineEdit* combinationName_ = nullptr;
    QLineEdit* combinationFee_ = nullptr;
    QLineEdit* partName_ = nullptr;
};

}  // namespace rezori
