/*
 * Reads and edits one of three dictionary tables, each an id plus a single text column named like
 * its table. The Kind picks the table name once, in the constructor. rows, add, change and remove
 * then splice that name into their SQL and bind the user's text and id as parameters. The two
 * edits refuse empty text with a message and return empty text when done.
 */
#include "workflow/settings/DictionaryTable.h"

#include "core/database/Statement.h"

namespace rezori::settings {

namespace {

QString emptyMessage()
{
    return QStringLiteral("内容为空,请重新输入");
}

}  // namespace

// Maps each Kind to its table name. The empty fallback is reached only by a value outside the
// three enumerators.
QString DictionaryTable::tableName(Kind kind)
{
    switch (kind) {
    case Kind::ClinicalDiagnosis:
        return QStringLiteral("临床诊断");
    case Kind::AuxiliaryDiagnosis:
        return QStringLiteral("辅助诊断");
    case Kind::DeviceModel:
        return QStringLiteral("设备型号");
    }
    return {};
}

DictionaryTable::DictionaryTable(const Connection& connection, Kind kind)
    : connection_(connection), table_(tableName(kind))
{
}

QList<DictionaryTable::Row> DictionaryTable::rows() const
{
    // The column bears the table's name, so the one %1 fills both places: for ClinicalDiagnosis
    // the query reads select id, 临床诊断 from 临床诊断 order by id.
    Statement query(connection_, QStringLiteral("select id, %1 from %1 order by id").arg(table_));
    query.exec();
    QList<Row> rows;
    while (query.next())
        rows.append({query.value(0).toInt(), query.value(1).toString()});
    return rows;
}

QString DictionaryTable::add(const QString& text) const
{
    // Only the empty string is refused; a text of blanks passes and is stored.
    if (text.isEmpty())
        return emptyMessage();
    Statement(connection_, QStringLiteral("insert into %1 (%1) values (:text)").arg(table_))
        .bind(QStringLiteral(":text"), text)
        .exec();
    return {};
}

QString DictionaryTable::change(int id, const QString& text) const
{
    if (text.isEmpty())
        return emptyMessage();
    Statement(connection_, QStringLiteral("update %1 set %1 = :text where id = :id").arg(table_))
        .bind(QStringLiteral(":text"), text)
        .bind(QStringLiteral(":id"), id)
        .exec();
    return {};
}

void DictionaryTable::remove(int id) const
{
    Statement(connection_, QStringLiteral("delete from %1 where id = :id").arg(table_))
        .bind(QStringLiteral(":id"), id)
        .exec();
}

}  // namespace rezori::settings
