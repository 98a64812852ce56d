#pragma once

#include "report/parts/Money.h"
#include "report/parts/OrganTable.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace rezori {

// What confirming the parts window writes into the open record.
struct ConfirmedParts {
    QString parts;  // jianchapart: the record's parts, then the new ones, joined by "|"
    int count = 0;  // partnum
    Money fee;  // money: the fee box
    QString hisItemIds;  // HisItemId: the HIS codes of the record's parts, joined by "|"
    QList<int> partZids;  // the selection as zids, for "上次组合"
};

// The parts window's check list (bwlist), the selection box (bwedit) and the
// fee box, over the organs of the organ table read when the window is shown.
// Entries are part names, each at most once.
class PartsSelection {
public:
    struct Entry {
        QString name;
        bool checked = false;
    };

    // Shows every organ in display order, and checks the parts of the
    // record's parts text; the fee box shows the record's fee.
    void load(const QList<Organ>& organs, const QString& recordParts, Money recordFee);

    const QList<Entry>& entries() const { return entries_; }
    // The checked entries in list order: the selection box's parts.
    QStringList selected() const;
    // The selection box: the selected parts joined by "|".
    QString selectionText() const;
    Money fee() const { return fee_; }

    // A click on an entry toggles its check; the fee box becomes the sum of
    // the checked parts' fees.
    void toggle(int index);
    // A class was clicked: the selected parts (kept checked), then the
    // parts of that class, without repeats.
    void showClass(const QStringList& classParts);
    // A combination was clicked: only its parts are checked, in list order,
    // and the fee box shows the combination's fee.
    void applyCombination(const QStringList& parts, Money combinationFee);
    // The order window gave the selected parts a new order: the checked
    // entries take it in the places they hold; parts the order leaves out
    // follow in their order.
    void reorder(const QStringList& order);
    // "重选": nothing checked, fee 0.
    void clear();

    // "确认": the record's fields; nothing when no part is selected (the
    // window then shows noPartsMessage() and stays open).
    std::optional<ConfirmedParts> confirm(const QString& recordParts) const;
    static QString noPartsMessage();

private:
    const Organ* organ(const QString& name) const;
    void sumFees();

    QList<Organ> organs_;
    QList<Entry> entries_;
    Money fee_;
};

}  // namespace rezori
