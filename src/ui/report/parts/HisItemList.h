#pragma once

#include "report/parts/HisItems.h"

#include <QList>
#include <QWidget>
#include <memory>

class QCheckBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace rezori {

class Connection;
class TSystemParams;

// The main window's item list lv_part: the billed items of the open
// examination's merged request, one entry with a check box each, captioned
// with the item name and followed by item id, fee, request form, fee state and
// the examination the item is bound to; drawn green when bound here, red when
// bound to another examination, black when free. Checking an item of another
// examination asks whether to move it here (Yes moves it at once, No leaves
// it unchecked); unchecking an item bound here frees it. With
// "B_UseEasyHisPort" on the list stays empty.
class HisItemList : public QWidget {
    Q_OBJECT

public:
    explicit HisItemList(TSystemParams& params, QWidget* parent = nullptr);
    ~HisItemList() override;

    // The main database, outliving the list.
    void open(const Connection& main);
    // Rebuilds the list for the examination's merged request (hbsqdguid);
    // empty for an empty request. Items bound to the examination are checked,
    // or, when none is and "自动" is on, every item not bound elsewhere; in
    // that case fieldsChanged tells the record.
    void load(const QString& requestId, const QString& examinationNumber);
    void clear();

    // The record fields of the checked items.
    ItemFields fields() const { return itemFields(items_); }
    // Before saving and printing: binds the checked items to the
    // examination and frees the unchecked free ones, in one transaction.
    // Throws Error(Database) on failure.
    void storeBindings();

signals:
    // The user changed the checks: parts text, HIS item ids, count and fee.
    void fieldsChanged(const ItemFields& fields);

private:
    bool enabled() const;
    void showAll();
    void show(int row);
    void checkChanged(QTreeWidgetItem* entry);
    bool takeItem(HisItem& item);
    std::optional<OtherExamination> boundExamination(const QString& number) const;
    // Another station changed an item's binding: say so and list anew.
    void bindingLost();
    QString hint(const HisItem& item) const;

    TSystemParams& params_;
    const Connection* main_ = nullptr;
    std::unique_ptr<HisItemStore> store_;
    QList<HisItem> items_;
    QString requestId_;
    QString number_;
    bool filling_ = false;
    QTreeWidget* list_ = nullptr;
    QCheckBox* autoSelect_ = nullptr;
    QCheckBox* hints_ = nullptr;
};

}  // namespace rezori
