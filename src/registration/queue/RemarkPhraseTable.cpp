/*
 * Lists, adds and removes remark phrases in queue_WorkLister_BeiZhu. The key column is text, so
 * phrases() sorts in C++ instead of SQL. It parses each trimmed key as a number, orders the rows
 * with before(), and then drops blank and repeated phrases.
 */
#include "registration/queue/RemarkPhraseTable.h"

#include "core/database/Connection.h"
#include "core/database/Statement.h"

#include <QList>
#include <algorithm>
#include <optional>

namespace rezori {

namespace {

struct Phrase {
    std::optional<double> number;
    QString key;
    QString text;
};

bool before(const Phrase& a, const Phrase& b)
{
    // Rows whose key parses as a number come before those whose key does not.
    if (a.number.has_value() != b.number.has_value())
        return a.number.has_value();
    // Two numbered keys compare by value, so "2" comes before "10". Equal numbers such as "1" and
    // "1.0", like two keys that are not numbers, fall through to a text comparison.
    if (a.number && *a.number != *b.number)
        return *a.number < *b.number;
    return a.key < b.key;
}

}  // namespace

QStringList RemarkPhraseTable::phrases() const
{
    Statement query(connection_, QStringLiteral("select orderid, speakstr from queue_WorkLister_BeiZhu"));
    query.exec();
    QList<Phrase> rows;
    while (query.next()) {
        const QString key = query.value(0).toString().trimmed();
        bool ok = false;
        const double number = key.toDouble(&ok);
        rows.append({ok ? std::optional<double>(number) : std::nullopt, key, query.value(1).toString()});
    }
    // stable_sort keeps rows with equal keys in the order the query returned them.
    std::stable_sort(rows.begin(), rows.end(), before);
    QStringList result;
    for (const Phrase& row : rows) {
        // A repeated phrase keeps its first position. Blank phrases are skipped, but the others
        // are returned untrimmed.
        if (!row.text.trimmed().isEmpty() && !result.contains(row.text))
            result << row.text;
    }
    return result;
}

void RemarkPhraseTable::add(const QString& orderKey, const QString& phrase) const
{
    // The key is stored as given, so a key that is not a number sorts after all numbered ones.
    Statement(
        connection_, QStringLiteral("insert into queue_WorkLister_BeiZhu (orderid, speakstr) values (:key, :phrase)"))
        .bind(QStringLiteral(":key"), orderKey)
        .bind(QStringLiteral(":phrase"), phrase)
        .exec();
}

void RemarkPhraseTable::remove(const QString& phrase) const
{
    // Matches the phrase text exactly, untrimmed, and deletes every matching row whatever its key.
    Statement(connection_, QStringLiteral("delete from queue_WorkLister_BeiZhu where speakstr = :phrase"))
        .bind(QStringLiteral(":phrase"), phrase)
        .exec();
}

}  // namespace rezori
