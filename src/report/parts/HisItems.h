#pragma once

#include "report/parts/Money.h"

#include <QList>
#include <QString>
#include <optional>

namespace rezori {

class Connection;

// One billed item of the HIS request forms merged into an examination: an
// entry of the main window's item list lv_part.
struct HisItem {
    QString studyId;  // studyid
    QString itemId;  // itemid
    QString itemName;  // itemname, the entry's caption
    bool feePaid = false;  // feetag "true": shown as "是"
    QString boundNumber;  // accnu: the examination the item is bound to, empty when free
    Money fee;  // smoney
    bool checked = false;
};

// Whom an item is bound to; the list draws this examination's items green,
// another's red and free ones black.
enum class ItemBinding { ThisExamination, OtherExamination, Free };
ItemBinding bindingOf(const HisItem& item, const QString& examinationNumber);

// The record fields the checked items make.
struct ItemFields {
    QString parts;  // captions joined by "|"
    QString hisItemIds;  // item ids joined by "|"
    int count = 0;
    Money fee;
};
ItemFields itemFields(const QList<HisItem>& items);

// Checks the items bound to this examination; when none is and automatic
// selection ("B_AutoSelect_NotExamPart") is on, every item not bound to
// another examination.
void checkBoundItems(QList<HisItem>& items, const QString& examinationNumber, bool autoSelect);

// The examination an item is bound to, when it still exists (looked up by
// its number in the examination record).
struct OtherExamination {
    QString number;
    QString name;
    QString workRoom;
};

// Checking an item bound to another examination asks whether to move it
// here; an item whose examination no longer exists is taken without asking.
enum class CheckDecision { Allow, AskRebind };
CheckDecision decideCheck(
    const HisItem& item, const QString& examinationNumber, const std::optional<OtherExamination>& other);
QString rebindQuestion(const OtherExamination& other);
QString rebindTitle();

// The items and their bindings in the main database (view v_SQD_Items,
// table Inteface_item).
class HisItemStore {
public:
    explicit HisItemStore(const Connection& connection) : connection_(connection) { }

    // The items of the merged request, in display order, unchecked.
    QList<HisItem> load(const QString& requestId) const;
    // Binds one item to the examination, or frees it with an empty number,
    // while it is still bound as the list saw it; false when another station
    // changed its binding meanwhile.
    bool bind(const HisItem& item, const QString& requestId, const QString& number) const;
    // Before saving and printing: checked items are bound here, unchecked
    // free ones stay free; when the list has more than one item and a real
    // item (id other than "999999") is checked, the placeholder items are
    // deleted and every entry shows this examination. An item another
    // station bound meanwhile undoes it all: throws Error(Database) and
    // leaves the items as they were.
    void storeBindings(QList<HisItem>& items, const QString& number) const;

private:
    const Connection& connection_;
};

}  // namespace rezori
