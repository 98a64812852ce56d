/*
 * Reads and changes the rows of the table 测量 through bound statements on the main connection, one
 * row per category and item name. Reads go through categories and items. Before writing, add and
 * rename ask refusal, which checks for empty texts, the schema's column lengths and a duplicate
 * name via contains, and they return its message unchanged. The order lives in xh: add appends
 * after the current row count, while move and renumber read the list with items and rewrite xh
 * through setOrder inside one transaction.
 */
#include "report/measurement/MeasurementItemTable.h"

#include "core/database/Statement.h"
#include "core/database/Transaction.h"
#include "core/database/schema/SchemaModel.h"

#include <algorithm>

namespace rezori {

namespace {

// The table name used to look up column lengths in the schema; the SQL texts spell the same name
// inline.
const QString kTable = QStringLiteral("测量");

// True when the text fits the column's length in the program schema, where a length of 0 means no
// limit; with a limit of 50, a 51-character item is refused.
bool fits(const QString& text, const char* column)
{
    const int length = schema::programSchema().maxLength(kTable, QString::fromLatin1(column));
    return length == 0 || text.size() <= length;
}

}  // namespace

MeasurementItemTable::MeasurementItemTable(const Connection& mainConnection) : connection_(mainConnection)
{
}

QStringList MeasurementItemTable::categories() const
{
    // The database removes duplicates; blank or whitespace-only categories are dropped here, and
    // the rest are sorted here rather than in SQL.
    Statement statement(connection_, QStringLiteral("select distinct clClass from 测量"));
    statement.exec();
    QStringList names;
    while (statement.next()) {
        const QString name = statement.value(0).toString();
        if (!name.trimmed().isEmpty())
            names << name;
    }
    names.sort();
    return names;
}

std::vector<MeasurementItem> MeasurementItemTable::items(const QString& category) const
{
    // Rows that share an xh still come out in a fixed order because ties fall back to the name.
    // Add after a remove can give such a tie: with xh 1, 2, 3, removing the first and adding gives
    // 2 + 1 = 3.
    Statement statement(connection_,
        QStringLiteral("select item, clValue, xh from 测量 where clClass=:clClass order by xh, item"));
    statement.bind(QStringLiteral(":clClass"), category).exec();
    std::vector<MeasurementItem> rows;
    while (statement.next()) {
        MeasurementItem row {statement.value(QStringLiteral("item")).toString(),
            statement.value(QStringLiteral("clValue")).toString(), statement.value(QStringLiteral("xh")).toInt()};
        // Rows with an empty name are skipped, so the positions that move and renumber take from
        // this list count only named items.
        if (!row.item.isEmpty())
            rows.push_back(std::move(row));
    }
    return rows;
}

// The caller passes texts that are already trimmed; the duplicate lookup runs only when every text
// is non-empty and fits its column.
std::optional<QString> MeasurementItemTable::refusal(
    const QString& category, const QString& item, const QString& candidates) const
{
    if (category.isEmpty())
        return QStringLiteral("请先选择测量项目");
    if (item.isEmpty())
        return QStringLiteral("测量项目名称为空!");
    if (!fits(category, "clClass") || !fits(item, "item") || !fits(candidates, "clValue"))
        return QStringLiteral("测量项目名称或候选词条太长!");
    if (contains(category, item))
        return QStringLiteral("测量项目已经存在!");
    return std::nullopt;
}

bool MeasurementItemTable::contains(const QString& category, const QString& item) const
{
    Statement statement(connection_, QStringLiteral("select count(*) from 测量 where clClass=:clClass and item=:item"));
    statement.bind(QStringLiteral(":clClass"), category).bind(QStringLiteral(":item"), item).exec();
    // A count query that returns no row is taken as the item being absent.
    return statement.next() && statement.value(0).toInt() > 0;
}

std::optional<QString> MeasurementItemTable::add(
    const QString& category, const QString& item, const QString& candidates) const
{
    // Trimming comes before the checks, so " 射血分数 " is checked and stored as "射血分数".
    const QString name = item.trimmed();
    const QString values = candidates.trimmed();
    if (std::optional<QString> refused = refusal(category, name, values))
        return refused;
    // The count and the insert share one transaction, committed only after both statements ran, so
    // an exception from either leaves the commit unreached.
    Transaction transaction(connection_);
    Statement count(connection_, QStringLiteral("select count(*) from 测量 where clClass=:clClass"));
    count.bind(QStringLiteral(":clClass"), category).exec();
    // The new row goes after the existing ones: with 3 rows in the category it gets xh 4, and rows
    // with an empty name count too.
    const int rows = count.next() ? count.value(0).toInt() : 0;
    Statement(connection_,
        QStringLiteral("insert into 测量 (clClass, item, clValue, xh) values (:clClass, :item, :clValue, :xh)"))
        .bind(QStringLiteral(":clClass"), category)
        .bind(QStringLiteral(":item"), name)
        .bind(QStringLiteral(":clValue"), values)
        .bind(QStringLiteral(":xh"), rows + 1)
        .exec();
    transaction.commit();
    return std::nullopt;
}

std::optional<QString> MeasurementItemTable::rename(const QString& category, const QString& oldItem,
    const QString& newItem, const std::optional<QString>& candidates) const
{
    const QString name = newItem.trimmed();
    const QString values = candidates.value_or(QString()).trimmed();
    // A new name gets the full checks, including the duplicate test. Keeping the name checks only
    // the candidates' length, because otherwise the item would count as its own duplicate.
    if (name != oldItem) {
        if (std::optional<QString> refused = refusal(category, name, values))
            return refused;
    } else if (!fits(values, "clValue")) {
        return QStringLiteral("测量项目名称或候选词条太长!");
    }
    // Without candidates only the name column is written, so the stored candidates stay; with
    // them, clValue is replaced, even by an empty text.
    if (candidates) {
        Statement(connection_,
            QStringLiteral("update 测量 set item=:new, clValue=:clValue where clClass=:clClass and item=:old"))
            .bind(QStringLiteral(":new"), name)
            .bind(QStringLiteral(":clValue"), values)
            .bind(QStringLiteral(":clClass"), category)
            .bind(QStringLiteral(":old"), oldItem)
            .exec();
    } else {
        Statement(connection_, QStringLiteral("update 测量 set item=:new where clClass=:clClass and item=:old"))
            .bind(QStringLiteral(":new"), name)
            .bind(QStringLiteral(":clClass"), category)
            .bind(QStringLiteral(":old"), oldItem)
            .exec();
    }
    return std::nullopt;
}

// The other rows keep their xh, so a gap stays in the numbering until renumber runs.
void MeasurementItemTable::remove(const QString& category, const QString& item) const
{
    Statement(connection_, QStringLiteral("delete from 测量 where clClass=:clClass and item=:item"))
        .bind(QStringLiteral(":clClass"), category)
        .bind(QStringLiteral(":item"), item)
        .exec();
}

// Writes xh only to the row found by category and item name.
void MeasurementItemTable::setOrder(const QString& category, const QString& item, int xh) const
{
    Statement(connection_, QStringLiteral("update 测量 set xh=:xh where clClass=:clClass and item=:item"))
        .bind(QStringLiteral(":xh"), xh)
        .bind(QStringLiteral(":clClass"), category)
        .bind(QStringLiteral(":item"), item)
        .exec();
}

void MeasurementItemTable::move(const QString& category, const QString& item, Move direction) const
{
    Transaction transaction(connection_);
    const std::vector<MeasurementItem> rows = items(category);
    const auto found
        = std::find_if(rows.begin(), rows.end(), [&item](const MeasurementItem& row) { return row.item == item; });
    if (found == rows.end())
        return;
    // Positions count from 1 in the order items() returns, not from the stored xh. With A (xh 1),
    // B (xh 5) and C (xh 9), moving C up gives C xh 2 and B xh 3.
    const int position = int(found - rows.begin()) + 1;
    const int target = direction == Move::Up ? position - 1 : position + 1;
    setOrder(category, item, target);
    // The swap happens only inside the list. Moving the first item up writes xh 0 alone, and
    // moving the last of 3 down writes xh 4 alone; both items keep their place.
    if (target >= 1 && target <= int(rows.size()))
        setOrder(category, rows[size_t(target - 1)].item, position);
    transaction.commit();
}

void MeasurementItemTable::renumber(const QString& category) const
{
    Transaction transaction(connection_);
    const std::vector<MeasurementItem> rows = items(category);
    // The order is read first and each row then gets its position from 1, which closes the gaps
    // and ties that remove and add can leave.
    for (size_t index = 0; index < rows.size(); ++index)
        setOrder(category, rows[index].item, int(index) + 1);
    transaction.commit();
}

}  // namespace rezori
