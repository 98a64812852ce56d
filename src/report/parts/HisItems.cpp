/*
 * Decides which HIS items an examination claims and writes those claims to the main database. The
 * free functions work on the item list the window holds: bindingOf classifies each item,
 * checkBoundItems sets the first checks, decideCheck says when checking an item must ask first,
 * and itemFields turns the checked items into record fields. HisItemStore loads the items and
 * writes their bindings. Each write only matches while the item is still bound as the list last
 * saw it, so a change made meanwhile on another station shows up as no rows affected.
 */
#include "report/parts/HisItems.h"

#include "core/Error.h"
#include "core/database/Connection.h"
#include "core/database/Statement.h"
#include "core/database/Transaction.h"
#include "core/log/DailyLog.h"
#include "report/parts/PartsText.h"

#include <algorithm>

namespace rezori {

namespace {

const QString kPlaceholderItem = QStringLiteral("999999");
const QString kStoreLogTitle = QStringLiteral("【保存当前界面中选择的项目】");

// The item is still bound as the list saw it (free, or to that number), so a
// binding another station made meanwhile is never taken over. Binds :seen.
QString boundAsSeen(const HisItem& item)
{
    // A free item may hold null or a blank accnu, so both count as free. A bound item's stored
    // value is compared after trimming.
    return item.boundNumber.trimmed().isEmpty() ? QStringLiteral("(accnu is null or ltrim(rtrim(accnu)) = '')")
                                                : QStringLiteral("ltrim(rtrim(accnu)) = :seen");
}

Statement& bindSeen(Statement& statement, const HisItem& item)
{
    // Binds :seen exactly when boundAsSeen put it into the condition, so the two must keep the
    // same test.
    if (!item.boundNumber.trimmed().isEmpty())
        statement.bind(QStringLiteral(":seen"), item.boundNumber.trimmed());
    return statement;
}

}  // namespace

ItemBinding bindingOf(const HisItem& item, const QString& examinationNumber)
{
    if (item.boundNumber.trimmed().isEmpty())
        return ItemBinding::Free;
    return item.boundNumber == examinationNumber ? ItemBinding::ThisExamination : ItemBinding::OtherExamination;
}

ItemFields itemFields(const QList<HisItem>& items)
{
    ItemFields fields;
    QStringList captions;
    QStringList ids;
    for (const HisItem& item : items) {
        if (!item.checked)
            continue;
        captions << item.itemName;
        ids << item.itemId;
        // Example: checked items at 10 and 5.5 and an unchecked one at 3 give fee 15.5 and count
        // 2.
        fields.fee += item.fee;
    }
    fields.parts = joinParts(captions);
    fields.hisItemIds = joinParts(ids);
    fields.count = static_cast<int>(captions.size());
    return fields;
}

void checkBoundItems(QList<HisItem>& items, const QString& examinationNumber, bool autoSelect)
{
    for (HisItem& item : items)
        item.checked = bindingOf(item, examinationNumber) == ItemBinding::ThisExamination;
    const bool anyChecked = std::any_of(items.begin(), items.end(), [](const HisItem& item) { return item.checked; });
    // Example with autoSelect on: take two free items and one bound to another number, with none
    // bound here. The two free items end up checked. If any item is bound here, only the items
    // bound here are checked.
    if (!autoSelect || anyChecked)
        return;
    for (HisItem& item : items)
        item.checked = bindingOf(item, examinationNumber) != ItemBinding::OtherExamination;
}

CheckDecision decideCheck(
    const HisItem& item, const QString& examinationNumber, const std::optional<OtherExamination>& other)
{
    if (bindingOf(item, examinationNumber) != ItemBinding::OtherExamination || !other)
        return CheckDecision::Allow;
    return CheckDecision::AskRebind;
}

QString rebindQuestion(const OtherExamination& other)
{
    return QStringLiteral("当前项目已被另一病例记录使用\r\n\r\n【超声号】: ") + other.number
        + QStringLiteral("\r\n【姓名】: ") + other.name + QStringLiteral("\r\n【诊室】: ") + other.workRoom
        + QStringLiteral("\r\n\r\n是否将该项目更改到当前报告？");
}

QString rebindTitle()
{
    return QStringLiteral("更改项目到报告");
}

QList<HisItem> HisItemStore::load(const QString& requestId) const
{
    Statement query(connection_,
        QStringLiteral("select studyid, itemid, itemname, feetag, accnu, displayindex, smoney from v_SQD_Items "
                       "where hbsqdid = :request order by displayindex, itemid"));
    query.bind(QStringLiteral(":request"), requestId).exec();
    QList<HisItem> items;
    while (query.next()) {
        HisItem item;
        item.studyId = query.value(QStringLiteral("studyid")).toString();
        item.itemId = query.value(QStringLiteral("itemid")).toString();
        item.itemName = query.value(QStringLiteral("itemname")).toString();
        const QVariant feeTag = query.value(QStringLiteral("feetag"));
        // feetag may arrive as the text "true" in any letter case or as 1, and either marks the
        // item paid.
        item.feePaid = feeTag.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
            || feeTag.toString() == QLatin1String("1");
        // Trimmed so that bindingOf and the :seen comparison work on the same value as the
        // database's trimmed accnu.
        item.boundNumber = query.value(QStringLiteral("accnu")).toString().trimmed();
        item.fee = Money::fromStored(query.value(QStringLiteral("smoney")));
        items << item;
    }
    return items;
}

bool HisItemStore::bind(const HisItem& item, const QString& requestId, const QString& number) const
{
    Statement update(connection_,
        QStringLiteral("update Inteface_item set accnu = :number "
                       "where Studyid = :study and itemid = :item and hbSQDid = :request and ")
            + boundAsSeen(item));
    update.bind(QStringLiteral(":number"), number)
        .bind(QStringLiteral(":study"), item.studyId)
        .bind(QStringLiteral(":item"), item.itemId)
        .bind(QStringLiteral(":request"), requestId);
    bindSeen(update, item).exec();
    return update.rowsAffected() > 0;
}

void HisItemStore::storeBindings(QList<HisItem>& items, const QString& number) const
{
    // Works on a copy and assigns it back only after the commit, so a throw leaves the caller's
    // list untouched.
    QList<HisItem> stored = items;
    Transaction transaction(connection_);
    bool realItemChecked = false;
    for (HisItem& item : stored) {
        // Unchecked items that are already bound to any number are left alone. Only checked items
        // and unchecked free items are written.
        if (!item.checked && !item.boundNumber.isEmpty())
            continue;
        const QString bound = item.checked ? number : QString();
        Statement update(connection_,
            QStringLiteral("update Inteface_item set accnu = :number where Studyid = :study and itemid = :item and ")
                + boundAsSeen(item));
        update.bind(QStringLiteral(":number"), bound)
            .bind(QStringLiteral(":study"), item.studyId)
            .bind(QStringLiteral(":item"), item.itemId);
        bindSeen(update, item).exec();
        // Throwing here skips both the commit and the assignment back to items.
        if (update.rowsAffected() == 0)
            throw Error(ErrorCode::Database, QStringLiteral("项目 %1 已被其它病例使用").arg(item.itemName));
        WriteLog(kStoreLogTitle, item.itemName + QLatin1Char(' ') + item.itemId + QStringLiteral(" -> ") + bound);
        item.boundNumber = bound;
        realItemChecked = realItemChecked || (item.checked && item.itemId != kPlaceholderItem);
    }
    // Example: a checked placeholder 999999 and a checked item A leave realItemChecked true with
    // two entries. The placeholder's row is deleted, it is removed from the list, and A shows this
    // number. A placeholder that is the only entry is kept.
    if (stored.size() > 1 && realItemChecked) {
        for (const HisItem& item : stored) {
            if (item.itemId != kPlaceholderItem)
                continue;
            Statement(
                connection_, QStringLiteral("delete from Inteface_item where Studyid = :study and itemid = :item"))
                .bind(QStringLiteral(":study"), item.studyId)
                .bind(QStringLiteral(":item"), item.itemId)
                .exec();
            WriteLog(kStoreLogTitle, QStringLiteral("删除占位项目 ") + item.studyId);
        }
        stored.erase(std::remove_if(stored.begin(), stored.end(),
                         [](const HisItem& item) { return item.itemId == kPlaceholderItem; }),
            stored.end());
        for (HisItem& item : stored)
            item.boundNumber = number;
    }
    transaction.commit();
    items = stored;
}

}  // namespace rezori
