/*
 * Keeps one JcResult row per examination number with its class, method, route, item name and
 * parts. store writes the row with the lowest Rid, and load reads the first row in Rid order, so
 * both address the same row even when a number has several.
 */
#include "report/parts/ExaminationClassRecord.h"

#include "core/database/Connection.h"
#include "core/database/Statement.h"
#include "core/database/Transaction.h"

namespace rezori {

void ExaminationClassRecord::store(const QString& number, const ExaminationChoice& choice, const QString& parts) const
{
    // The lookup and the write share one transaction, which is committed only after the write has
    // run.
    Transaction transaction(connection_);
    Statement first(connection_, QStringLiteral("select min(Rid) from JcResult where csid = :csid"));
    first.bind(QStringLiteral(":csid"), number).exec();
    // No row, or a min() over no rows, leaves rid null, and a null rid selects the insert.
    const QVariant rid = first.next() ? first.value(0) : QVariant();
    Statement write(connection_,
        rid.isNull() ? QStringLiteral("insert into JcResult (csid, JCDaLei, jcMethod, jcTuJing, ItemName, jcBuWei) "
                                      "values (:csid, :class, :method, :route, :item, :parts)")
                     : QStringLiteral("update JcResult set JCDaLei = :class, jcMethod = :method, jcTuJing = :route, "
                                      "ItemName = :item, jcBuWei = :parts where Rid = :rid"));
    // The insert identifies the row by csid and the update by Rid, so only the placeholder that
    // the chosen statement contains is bound.
    if (rid.isNull())
        write.bind(QStringLiteral(":csid"), number);
    else
        write.bind(QStringLiteral(":rid"), rid.toInt());
    write.bind(QStringLiteral(":class"), choice.className)
        .bind(QStringLiteral(":method"), choice.method)
        .bind(QStringLiteral(":route"), choice.route)
        .bind(QStringLiteral(":item"), choice.itemName)
        .bind(QStringLiteral(":parts"), parts)
        .exec();
    transaction.commit();
}

ExaminationChoice ExaminationClassRecord::load(const QString& number) const
{
    Statement query(connection_,
        QStringLiteral("select JCDaLei, jcMethod, jcTuJing, ItemName from JcResult where csid = :csid "
                       "order by Rid"));
    query.bind(QStringLiteral(":csid"), number).exec();
    if (!query.next())
        return {};
    return {query.value(0).toString(), query.value(1).toString(), query.value(2).toString(), query.value(3).toString()};
}

}  // namespace rezori
