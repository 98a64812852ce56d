/*
 * Copies billed HIS items into the template database's organ table. The editing right is checked
 * first. Then the ids with fee lines are read from the main database, and itemPart resolves each
 * id to a name, code and summed fee. Each part either updates the organ that has its code or is
 * inserted as a new organ, all inside one transaction on the template database.
 */
#include "report/parts/HisItemSync.h"

#include "core/database/Connection.h"
#include "core/database/Statement.h"
#include "core/database/Transaction.h"
#include "core/log/DailyLog.h"
#include "report/parts/LibraryRights.h"
#include "report/parts/Money.h"
#include "report/parts/OrganTable.h"

#include <QStringList>
#include <optional>

namespace rezori {

namespace {

const QString kLogTitle = QStringLiteral("同步项目到脏器列表");

QStringList feeItemIds(const Connection& main)
{
    Statement query(main, QStringLiteral("select distinct itemid from Interface_Free order by itemid"));
    query.exec();
    QStringList ids;
    while (query.next())
        ids << query.value(0).toString();
    return ids;
}

// The item a fee-line id names, matched by item id or invoice number.
std::optional<Organ> itemPart(const Connection& main, const QString& id)
{
    // An id may match on itemid or on the invoice number fph. The first row in itemid and Studyid
    // order is used, and its own itemid becomes the code, while the fee is summed over the id that
    // was passed in.
    Statement item(main,
        QStringLiteral("select itemname, itemid from Inteface_item where itemid = :id or fph = :id "
                       "order by itemid, Studyid"));
    item.bind(QStringLiteral(":id"), id).exec();
    if (!item.next())
        return std::nullopt;
    Organ part;
    part.name = item.value(0).toString().trimmed();
    part.code = item.value(1).toString().trimmed();
    Statement fee(main, QStringLiteral("select sum(freemoney) as smoney from v_tb_inteerface_item where itemid = :id"));
    fee.bind(QStringLiteral(":id"), id).exec();
    // A sum over no fee lines gives a null value, which fromStored turns into zero.
    part.fee = fee.next() ? Money::fromStored(fee.value(0)) : Money();
    return part;
}

}  // namespace

OrganSyncOutcome copyHisItemsToOrgans(const Connection& main, const Connection& templates, const TLoginQX& user)
{
    if (!mayEditSharedLibraries(user))
        return OrganSyncOutcome::Refused;
    const QStringList ids = feeItemIds(main);
    // Only the writes to the template database are inside this transaction; the reads from the
    // main database run outside it.
    Transaction transaction(templates);
    for (const QString& id : ids) {
        const std::optional<Organ> part = itemPart(main, id);
        if (!part) {
            WriteLog(kLogTitle, QStringLiteral("没有项目 ") + id);
            continue;
        }
        Statement update(
            templates, QStringLiteral("update 脏器列表1 set 脏器 = :part, 费用 = :money where icode = :code"));
        update.bind(QStringLiteral(":part"), part->name)
            .bind(QStringLiteral(":money"), part->fee.toStored())
            .bind(QStringLiteral(":code"), part->code)
            .exec();
        // No organ with this code was updated, so the part is added as a new row.
        if (update.rowsAffected() <= 0)
            OrganTable(templates).insert(*part);
        WriteLog(kLogTitle, part->code + QLatin1Char(' ') + part->name + QLatin1Char(' ') + part->fee.toString());
    }
    transaction.commit();
    return OrganSyncOutcome::Synced;
}

QString organSyncMessage(OrganSyncOutcome outcome)
{
    return outcome == OrganSyncOutcome::Synced ? QStringLiteral("同步成功") : sharedLibraryRefusal();
}

}  // namespace rezori
