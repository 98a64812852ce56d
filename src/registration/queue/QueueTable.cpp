/*
 * Looks up and inserts queue_DuiLie rows, one statement per call. Name lookups take the lowest
 * dlid when names repeat. add() returns the key that the dialect's insert statement gives back,
 * and leaves Defaultyxj null when no default is passed.
 */
#include "registration/queue/QueueTable.h"

#include "core/Error.h"
#include "core/database/Connection.h"
#include "core/database/Dialect.h"
#include "core/database/Statement.h"

namespace rezori {

int QueueTable::id(const QString& name) const
{
    // An empty name returns -1 without a query.
    if (name.isEmpty())
        return -1;
    Statement query(connection_, QStringLiteral("select dlid from queue_DuiLie where dlname = :name order by dlid"));
    query.bind(QStringLiteral(":name"), name).exec();
    return query.next() ? query.value(0).toInt() : -1;
}

std::optional<int> QueueTable::defaultPriority(const QString& name) const
{
    Statement query(
        connection_, QStringLiteral("select Defaultyxj from queue_DuiLie where dlname = :name order by dlid"));
    query.bind(QStringLiteral(":name"), name).exec();
    // A missing queue and a queue without a default both give nullopt.
    if (!query.next() || query.value(0).isNull())
        return std::nullopt;
    return query.value(0).toInt();
}

QStringList QueueTable::names() const
{
    Statement query(connection_, QStringLiteral("select dlname from queue_DuiLie order by dlid"));
    query.exec();
    QStringList result;
    while (query.next()) {
        const QString name = query.value(0).toString().trimmed();
        // Trimming can make two stored names equal. The contains check keeps the first one in id
        // order.
        if (!name.isEmpty() && !result.contains(name))
            result << name;
    }
    return result;
}

int QueueTable::add(const QString& name, std::optional<int> defaultPriority) const
{
    Statement insert(connection_,
        connection_.dialect().insertReturningKey(QStringLiteral("queue_DuiLie"),
            {QStringLiteral("dlname"), QStringLiteral("Defaultyxj")}, QStringLiteral("dlid")));
    insert.bind(QStringLiteral(":dlname"), name)
        .bind(QStringLiteral(":Defaultyxj"),
            defaultPriority ? QVariant(*defaultPriority) : QVariant(QMetaType(QMetaType::Int)))
        .exec();
    // The new dlid comes back as a row of the insert. If no row comes back, this throws
    // Error(Database).
    if (!insert.next())
        throw Error(ErrorCode::Database, QStringLiteral("新队列没有返回编号"));
    return insert.value(0).toInt();
}

}  // namespace rezori
