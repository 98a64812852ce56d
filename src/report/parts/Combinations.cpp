/*
 * Keeps named combinations of parts in the table 组合: one row each, holding the part zids as
 * comma-separated text and a fee. A reserved row named 上次组合 holds the last part selection;
 * storeLast updates or inserts it, and names() hides it. Add, edit and remove return a
 * CombinationChange, and combinationMessage turns it into the text shown, with Done giving an
 * empty text. partsColumn and parsePartsColumn convert between the zid list and the column text.
 */
#include "report/parts/Combinations.h"

#include "core/database/Connection.h"
#include "core/database/Statement.h"

#include <algorithm>

namespace rezori {

const QString Combinations::kLastCombination = QStringLiteral("上次组合");

QStringList Combinations::names() const
{
    Statement query(connection_, QStringLiteral("select 组合 from 组合"));
    query.exec();
    QStringList names;
    while (query.next()) {
        const QString name = query.value(0).toString();
        // A name that occurs twice is listed once, at its first place, in the order the database
        // returns.
        if (name != kLastCombination && !names.contains(name))
            names << name;
    }
    return names;
}

std::optional<Combination> Combinations::find(const QString& name) const
{
    Statement query(connection_, QStringLiteral("select 组合, 部位, 费用 from 组合 where 组合 = :name"));
    query.bind(QStringLiteral(":name"), name).exec();
    // When several rows match, only the first one is used.
    if (!query.next())
        return std::nullopt;
    return Combination {
        query.value(0).toString(), parsePartsColumn(query.value(1).toString()), Money::fromStored(query.value(2))};
}

bool Combinations::exists(const QString& name) const
{
    Statement query(connection_, QStringLiteral("select count(*) from 组合 where 组合 = :name"));
    query.bind(QStringLiteral(":name"), name).exec();
    return query.next() && query.value(0).toInt() > 0;
}

CombinationChange Combinations::add(const Combination& combination) const
{
    if (combination.name.trimmed().isEmpty())
        return CombinationChange::NameEmpty;
    // Names are compared exactly while only the empty check trims, so "A " can be added beside
    // "A".
    if (exists(combination.name))
        return CombinationChange::NameTaken;
    Statement(connection_, QStringLiteral("insert into 组合 (组合, 部位, 费用) values (:name, :parts, :fee)"))
        .bind(QStringLiteral(":name"), combination.name)
        .bind(QStringLiteral(":parts"), partsColumn(combination.partZids))
        .bind(QStringLiteral(":fee"), combination.fee.toStored())
        .exec();
    return CombinationChange::Done;
}

CombinationChange Combinations::edit(const QString& selectedName, const Combination& combination) const
{
    if (selectedName.isEmpty())
        return CombinationChange::NoneSelected;
    if (combination.name.trimmed().isEmpty())
        return CombinationChange::NameEmpty;
    // Keeping the same name skips the duplicate check, which would otherwise find the row itself;
    // renaming to a name that is already in use is refused.
    if (combination.name != selectedName && exists(combination.name))
        return CombinationChange::NameTaken;
    Statement(
        connection_, QStringLiteral("update 组合 set 组合 = :name, 部位 = :parts, 费用 = :fee where 组合 = :selected"))
        .bind(QStringLiteral(":name"), combination.name)
        .bind(QStringLiteral(":parts"), partsColumn(combination.partZids))
        .bind(QStringLiteral(":fee"), combination.fee.toStored())
        .bind(QStringLiteral(":selected"), selectedName)
        .exec();
    return CombinationChange::Done;
}

CombinationChange Combinations::remove(const QString& name) const
{
    if (name.trimmed().isEmpty())
        return CombinationChange::NameEmpty;
    // Deletes every row with that name; a name that has no row still gives Done.
    Statement(connection_, QStringLiteral("delete from 组合 where 组合 = :name"))
        .bind(QStringLiteral(":name"), name)
        .exec();
    return CombinationChange::Done;
}

void Combinations::storeLast(const QList<int>& partZids) const
{
    const QString parts = partsColumn(partZids);
    Statement update(connection_, QStringLiteral("update 组合 set 部位 = :parts where 组合 = :name"));
    update.bind(QStringLiteral(":parts"), parts).bind(QStringLiteral(":name"), kLastCombination).exec();
    // If the update touched no row, the reserved row does not exist yet, so it is inserted with a
    // default-constructed Money as its fee.
    if (update.rowsAffected() > 0)
        return;
    Statement(connection_, QStringLiteral("insert into 组合 (组合, 部位, 费用) values (:name, :parts, :fee)"))
        .bind(QStringLiteral(":name"), kLastCombination)
        .bind(QStringLiteral(":parts"), parts)
        .bind(QStringLiteral(":fee"), Money().toStored())
        .exec();
}

QString Combinations::partsColumn(QList<int> zids)
{
    QStringList texts;
    for (int zid : zids)
        texts << QString::number(zid);
    // The sort is by text, not by number: zids 9, 10 and 2 give "10,2,9".
    std::sort(texts.begin(), texts.end());
    return texts.join(QLatin1Char(','));
}

QList<int> Combinations::parsePartsColumn(const QString& text)
{
    QStringList texts = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Reading uses the same text sort, so "9,10,2" gives 10, 2, 9; entries that are not numbers
    // are dropped.
    std::sort(texts.begin(), texts.end());
    QList<int> zids;
    for (const QString& part : texts) {
        bool ok = false;
        const int zid = part.trimmed().toInt(&ok);
        if (ok)
            zids << zid;
    }
    return zids;
}

QString combinationMessage(CombinationChange change)
{
    switch (change) {
    case CombinationChange::NameEmpty:
        return QStringLiteral("组合名称为空!");
    case CombinationChange::NameTaken:
        return QStringLiteral("该组合已存在!");
    case CombinationChange::NoneSelected:
        return QStringLiteral("请选择要修改的组合");
    case CombinationChange::Done:
        break;
    }
    // Done, and any value the switch does not name, give an empty text.
    return QString();
}

}  // namespace rezori
