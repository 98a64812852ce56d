/*
 * Models the parts window's check list over the organs passed to load. entries_ holds names with
 * check marks, organs_ supplies fees, codes and zids, and fee_ is the fee box. load comes first,
 * since organ() and sumFees look names up in organs_. Only toggle recomputes the fee from the
 * checked parts; load, applyCombination and clear set it directly, while showClass and reorder
 * leave it unchanged.
 */
#include "report/parts/PartsSelection.h"

#include "report/parts/PartsText.h"

#include <algorithm>

namespace rezori {

void PartsSelection::load(const QList<Organ>& organs, const QString& recordParts, Money recordFee)
{
    organs_ = organs;
    entries_.clear();
    const QStringList chosen = splitParts(recordParts);
    for (const Organ& organ : organs_) {
        // Organs sharing a name become one entry, the first in display order; its check follows
        // the record's parts text as splitParts reads it.
        const bool listed = std::any_of(
            entries_.begin(), entries_.end(), [&organ](const Entry& entry) { return entry.name == organ.name; });
        if (!listed)
            entries_ << Entry {organ.name, chosen.contains(organ.name)};
    }
    fee_ = recordFee;
}

QStringList PartsSelection::selected() const
{
    QStringList names;
    for (const Entry& entry : entries_)
        if (entry.checked)
            names << entry.name;
    return names;
}

QString PartsSelection::selectionText() const
{
    return joinParts(selected());
}

void PartsSelection::toggle(int index)
{
    if (index < 0 || index >= entries_.size())
        return;
    entries_[index].checked = !entries_[index].checked;
    sumFees();
}

void PartsSelection::showClass(const QStringList& classParts)
{
    // The checked entries come first in their current order; unchecked entries outside classParts
    // drop out of the list.
    QList<Entry> shown;
    for (const QString& name : selected())
        shown << Entry {name, true};
    for (const QString& name : classParts) {
        const bool listed
            = std::any_of(shown.begin(), shown.end(), [&name](const Entry& entry) { return entry.name == name; });
        if (!listed)
            shown << Entry {name, false};
    }
    entries_ = shown;
}

void PartsSelection::applyCombination(const QStringList& parts, Money combinationFee)
{
    // Combination parts that have no entry add none, so they stay unselected.
    for (Entry& entry : entries_)
        entry.checked = parts.contains(entry.name);
    fee_ = combinationFee;
}

void PartsSelection::reorder(const QStringList& order)
{
    QList<int> places;
    QList<Entry> checked;
    for (int index = 0; index < entries_.size(); ++index) {
        if (entries_[index].checked) {
            places << index;
            checked << entries_[index];
        }
    }
    // Example: checked b at place 1 and d at place 3 with order [d, b] become d at 1 and b at 3;
    // names missing from order rank as order.size(), so stable_sort keeps them after the ranked
    // ones in their old order.
    std::stable_sort(checked.begin(), checked.end(), [&order](const Entry& a, const Entry& b) {
        const auto rank = [&order](const Entry& entry) {
            const qsizetype found = order.indexOf(entry.name);
            return found < 0 ? order.size() : found;
        };
        return rank(a) < rank(b);
    });
    for (int index = 0; index < places.size(); ++index)
        entries_[places[index]] = checked[index];
}

void PartsSelection::clear()
{
    for (Entry& entry : entries_)
        entry.checked = false;
    fee_ = Money();
}

std::optional<ConfirmedParts> PartsSelection::confirm(const QString& recordParts) const
{
    const QStringList chosen = selected();
    if (chosen.isEmpty())
        return std::nullopt;
    ConfirmedParts confirmed;
    confirmed.parts = addParts(recordParts, chosen);
    const QStringList parts = splitParts(confirmed.parts);
    confirmed.count = static_cast<int>(parts.size());
    confirmed.fee = fee_;
    QStringList codes;
    // Codes come from every part of the combined text, the record's own parts included, while
    // partZids below holds only the new selection; parts not among the loaded organs add to
    // neither.
    for (const QString& part : parts) {
        const Organ* found = organ(part);
        if (found && !found->code.trimmed().isEmpty())
            codes << found->code.trimmed();
    }
    confirmed.hisItemIds = joinParts(codes);
    for (const QString& part : chosen)
        if (const Organ* found = organ(part))
            confirmed.partZids << found->zid;
    return confirmed;
}

QString PartsSelection::noPartsMessage()
{
    return QStringLiteral("没有选择检查部位!\r  请返回新选择检查部位!");
}

const Organ* PartsSelection::organ(const QString& name) const
{
    const auto found
        = std::find_if(organs_.begin(), organs_.end(), [&name](const Organ& organ) { return organ.name == name; });
    return found == organs_.end() ? nullptr : &*found;
}

void PartsSelection::sumFees()
{
    fee_ = Money();
    for (const QString& name : selected())
        if (const Organ* found = organ(name))
            fee_ += found->fee;
}

}  // namespace rezori
