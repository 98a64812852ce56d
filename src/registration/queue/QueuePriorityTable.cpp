/*
 * Reads and writes rows of Queue_YouXianJi, one statement per call, through the connection it
 * holds a reference to. Name lookups return the first match by YXID, names() lists distinct
 * trimmed names, and add() inserts a row and returns the key that the dialect's insert statement
 * hands back. No state is kept between calls.
 */
#include "registration/queue/QueuePriorityTable.h"

#include "core/Error.h"
#include "core/database/Connection.h"
#include "core/database/Dialect.h"
#include "core/database/Statement.h"

namespace rezori {

// When several rows share a name, ordering by YXID makes the lowest id win, as in id(). A matching
// row whose value is null gives 0, not nullopt.
std::optional<int> QueuePriorityTable::value(const QString& name) const
{
    Statement query(
        connection_, QStringLiteral("select youxianji from Queue_YouXianJi where yxjName = :name order by YXID"));
    query.bind(QStringLiteral(":name"), name).exec();
    if (!query.next())
        return std::nullopt;
    return query.value(0).isNull() ? 0 : query.value(0).toInt();
}

std::optional<int> QueuePriorityTable::id(const QString& name) const
{
    Statement query(
        connection_, QStringLiteral("select YXID from Queue_YouXianJi where yxjName = :name order by YXID"));
    query.bind(QStringLiteral(":name"), name).exec();
    // A missing name gives nullopt, and the lowest YXID wins among duplicates.
    return query.next() ? std::optional<int>(query.value(0).toInt()) : std::nullopt;
}

QString QueuePriorityTable::name(int id) const
{
    Statement query(connection_, QStringLiteral("select yxjName from Queue_YouXianJi where YXID = :id"));
    query.bind(QStringLiteral(":id"), id).exec();
    // The name is trimmed. An unknown id gives an empty string.
    return query.next() ? query.value(0).toString().trimmed() : QString();
}

QStringList QueuePriorityTable::names() const
{
    Statement query(
        connection_, QStringLiteral("select yxjName from Queue_YouXianJi group by yxjName order by yxjName"));
    query.exec();
    QStringList result;
    while (query.next()) {
        const QString name = query.value(0).toString().trimmed();
        // The group by already makes names distinct, but trimming can make two of them equal. For
        // example, "急诊" and "急诊 " become one entry, and the contains check drops the second.
        if (!name.isEmpty() && !result.contains(name))
            result << name;
    }
    return result;
}

int QueuePriorityTable::add(const QString& name, int value) const
{
    Statement insert(connection_,
        connection_.dialect().insertReturningKey(QStringLiteral("Queue_YouXianJi"),
            {QStringLiteral("yxjName"), QStringLiteral("youxianji")}, QStringLiteral("YXID")));
    insert.bind(QStringLiteral(":yxjName"), name).bind(QStringLiteral(":youxianji"), value).exec();
    // The dialect's insert statement returns the new key as a row. Without that row there is no id
    // to return, so it throws Error(Database).
    if (!insert.next())
        throw Error(ErrorCode::Database, QStringLiteral("新优先级没有返回编号"));
    return insert.value(0).toInt();
}

}  // namespace rezori
