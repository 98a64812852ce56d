/*
 * Reads and writes the organ table 脏器列表1 through the shared Connection, one Statement per call,
 * with no state kept between calls. The by-name methods match the 脏器 column exactly and use the
 * first row the engine returns. The by-zid methods serve the maintenance window. DefaultMod is
 * kept as text: every write binds QString::number of the zid and every read goes through
 * templateZid, so -1 round-trips as no template.
 */
#include "report/parts/OrganTable.h"

#include "core/database/Connection.h"
#include "core/database/Statement.h"

#include <algorithm>

namespace rezori {

namespace {

const QString kAllClasses = QStringLiteral("所有");

// Parses a stored DefaultMod value: "12" gives 12, while " 0 ", "-1", empty, NULL or non-numeric
// text all give -1, so only positive zids count as links.
int templateZid(const QVariant& stored)
{
    bool ok = false;
    const int zid = stored.toString().trimmed().toInt(&ok);
    return ok && zid > 0 ? zid : -1;
}

// Reads the columns by name, so the row must come from a query selecting all seven columns, as
// organs() does; a NULL fee reads as 0 through Money::fromStored.
Organ readOrgan(const Statement& row)
{
    Organ organ;
    organ.zid = row.value(QStringLiteral("zid")).toInt();
    organ.name = row.value(QStringLiteral("脏器")).toString();
    organ.fee = Money::fromStored(row.value(QStringLiteral("费用")));
    organ.code = row.value(QStringLiteral("icode")).toString();
    organ.normalTemplate = templateZid(row.value(QStringLiteral("DefaultMod")));
    organ.displayIndex = row.value(QStringLiteral("DisPlayIndex")).toInt();
    organ.className = row.value(QStringLiteral("className")).toString();
    return organ;
}

}  // namespace

QList<Organ> OrganTable::organs() const
{
    // DisPlayIndex can repeat, so zid breaks ties and keeps the order the same between calls.
    Statement query(connection_,
        QStringLiteral("select zid, 脏器, 费用, icode, DefaultMod, DisPlayIndex, className from 脏器列表1 "
                       "order by DisPlayIndex, zid"));
    query.exec();
    QList<Organ> organs;
    while (query.next())
        organs << readOrgan(query);
    return organs;
}

QStringList OrganTable::namesOfClass(const QString& className) const
{
    // The whole-list case reuses organs(), so it keeps the same display order as the class query
    // below.
    if (className == kAllClasses) {
        QStringList names;
        for (const Organ& organ : organs())
            names << organ.name;
        return names;
    }
    Statement query(
        connection_, QStringLiteral("select 脏器 from 脏器列表1 where className = :class order by DisPlayIndex, zid"));
    query.bind(QStringLiteral(":class"), className).exec();
    QStringList names;
    while (query.next())
        names << query.value(0).toString();
    return names;
}

QStringList OrganTable::classNames() const
{
    // Grouping still returns separate rows for names that differ only in blanks, such as "a" and
    // "a ", so the loop trims and drops repeats; std::sort then orders by UTF-16 code units, not
    // by locale.
    Statement query(connection_, QStringLiteral("select className from 脏器列表1 group by className"));
    query.exec();
    QStringList names;
    while (query.next()) {
        const QString name = query.value(0).toString().trimmed();
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    }
    std::sort(names.begin(), names.end());
    return names;
}

Money OrganTable::fee(const QString& name) const
{
    Statement query(connection_, QStringLiteral("select 费用 from 脏器列表1 where 脏器 = :name"));
    query.bind(QStringLiteral(":name"), name).exec();
    // A name with no row gives Money(), that is 0; with several rows of one name, the first
    // returned wins.
    return query.next() ? Money::fromStored(query.value(0)) : Money();
}

QString OrganTable::code(const QString& name) const
{
    Statement query(connection_, QStringLiteral("select icode from 脏器列表1 where 脏器 = :name"));
    query.bind(QStringLiteral(":name"), name).exec();
    return query.next() ? query.value(0).toString().trimmed() : QString();
}

int OrganTable::normalTemplate(const QString& name) const
{
    Statement query(connection_, QStringLiteral("select DefaultMod from 脏器列表1 where 脏器 = :name"));
    query.bind(QStringLiteral(":name"), name).exec();
    return query.next() ? templateZid(query.value(0)) : -1;
}

bool OrganTable::contains(const QString& name) const
{
    Statement query(connection_, QStringLiteral("select count(*) from 脏器列表1 where 脏器 = :name"));
    query.bind(QStringLiteral(":name"), name).exec();
    return query.next() && query.value(0).toInt() > 0;
}

QList<int> OrganTable::zidsOf(const QStringList& names) const
{
    QList<int> zids;
    for (const QString& name : names) {
        // One query per name keeps the result in the order of names; a name with no row adds
        // nothing, so the result can be shorter than names.
        Statement query(connection_, QStringLiteral("select zid from 脏器列表1 where 脏器 = :name"));
        query.bind(QStringLiteral(":name"), name).exec();
        if (query.next())
            zids << query.value(0).toInt();
    }
    return zids;
}

QStringList OrganTable::namesOf(const QList<int>& zids) const
{
    QStringList names;
    for (int zid : zids) {
        Statement query(connection_, QStringLiteral("select 脏器 from 脏器列表1 where zid = :zid"));
        query.bind(QStringLiteral(":zid"), zid).exec();
        if (query.next())
            names << query.value(0).toString();
    }
    return names;
}

bool OrganTable::add(const QString& name) const
{
    // The row is inserted with Organ's defaults: fee 0, empty code and class, display index 0 and
    // DefaultMod "-1".
    if (contains(name))
        return false;
    Organ organ;
    organ.name = name;
    insert(organ);
    return true;
}

bool OrganTable::rename(const QString& oldName, const QString& newName) const
{
    // Only the new name is checked, so renaming to the same name is refused; when no row has
    // oldName the update changes nothing and true is still returned.
    if (contains(newName))
        return false;
    Statement(connection_, QStringLiteral("update 脏器列表1 set 脏器 = :new where 脏器 = :old"))
        .bind(QStringLiteral(":new"), newName)
        .bind(QStringLiteral(":old"), oldName)
        .exec();
    return true;
}

void OrganTable::remove(const QString& name) const
{
    // Deletes every row with this name, where removeRow deletes one zid.
    Statement(connection_, QStringLiteral("delete from 脏器列表1 where 脏器 = :name"))
        .bind(QStringLiteral(":name"), name)
        .exec();
}

int OrganTable::insert(const Organ& organ) const
{
    // zid is not among the inserted columns, so the database assigns it and the dialect's
    // statement hands it back as a result row.
    Statement query(connection_,
        connection_.dialect().insertReturningKey(QStringLiteral("脏器列表1"),
            {QStringLiteral("脏器"), QStringLiteral("费用"), QStringLiteral("icode"), QStringLiteral("DefaultMod"),
                QStringLiteral("DisPlayIndex"), QStringLiteral("className")},
            {QStringLiteral(":name"), QStringLiteral(":fee"), QStringLiteral(":code"), QStringLiteral(":template"),
                QStringLiteral(":display"), QStringLiteral(":class")},
            QStringLiteral("zid")));
    query.bind(QStringLiteral(":name"), organ.name)
        .bind(QStringLiteral(":fee"), organ.fee.toStored())
        .bind(QStringLiteral(":code"), organ.code)
        .bind(QStringLiteral(":template"), QString::number(organ.normalTemplate))
        .bind(QStringLiteral(":display"), organ.displayIndex)
        .bind(QStringLiteral(":class"), organ.className)
        .exec();
    // 0 when the statement yields no row.
    return query.next() ? query.value(0).toInt() : 0;
}

void OrganTable::update(const Organ& organ) const
{
    // DefaultMod is not in this update, so a maintenance edit keeps the organ's template link;
    // only setNormalTemplate changes it.
    Statement(connection_,
        QStringLiteral("update 脏器列表1 set 脏器 = :name, 费用 = :fee, icode = :code, DisPlayIndex = :display, "
                       "className = :class where zid = :zid"))
        .bind(QStringLiteral(":name"), organ.name)
        .bind(QStringLiteral(":fee"), organ.fee.toStored())
        .bind(QStringLiteral(":code"), organ.code)
        .bind(QStringLiteral(":display"), organ.displayIndex)
        .bind(QStringLiteral(":class"), organ.className)
        .bind(QStringLiteral(":zid"), organ.zid)
        .exec();
}

void OrganTable::removeRow(int zid) const
{
    Statement(connection_, QStringLiteral("delete from 脏器列表1 where zid = :zid"))
        .bind(QStringLiteral(":zid"), zid)
        .exec();
}

void OrganTable::setNormalTemplate(const QString& name, int templateZid) const
{
    // Binds the zid as text like insert does, so -1 is stored as "-1" and reads back as no
    // template; every row with this name is changed.
    Statement(connection_, QStringLiteral("update 脏器列表1 set DefaultMod = :template where 脏器 = :name"))
        .bind(QStringLiteral(":template"), QString::number(templateZid))
        .bind(QStringLiteral(":name"), name)
        .exec();
}

}  // namespace rezori
