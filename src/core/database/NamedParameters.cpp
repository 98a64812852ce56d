/*
 * Reads and writes rows of ExFieldItemLst keyed by ExFieldName through the module's main
 * connection. A read takes one column of the first matching row. A write updates the value or
 * inserts a row, inside one transaction.
 */
#include "core/database/NamedParameters.h"

#include "core/database/Connection.h"
#include "core/database/Statement.h"
#include "core/database/Transaction.h"

namespace rezori {

// The column name is pasted into the text, and the two callers pass only fixed column names. The
// name itself is bound. With duplicate rows, the engine's first row is returned.
QString NamedParameters::read(const char* column, const QString& name) const
{
    Statement query(connection_,
        connection_.dialect().selectFirst(
            1, QString::fromLatin1(column) + QStringLiteral(" from ExFieldItemLst where ExFieldName = :name")));
    query.bind(QStringLiteral(":name"), name).exec();
    return query.next() ? query.value(0).toString() : QString();
}

QString NamedParameters::ReadNamedParam(const QString& name) const
{
    return read("ExFieldItemValues", name);
}

QString NamedParameters::ReadNamedParamCaption(const QString& name) const
{
    return read("ExFieldItemName", name);
}

void NamedParameters::WriteNamedParam(const QString& name, const QString& value) const
{
    Transaction transaction(connection_);
    Statement update(
        connection_, QStringLiteral("update ExFieldItemLst set ExFieldItemValues = :value where ExFieldName = :name"));
    update.bind(QStringLiteral(":value"), value).bind(QStringLiteral(":name"), name).exec();
    // Zero rows updated means no row has this name yet, so one is inserted. Both steps are
    // committed together at the end.
    if (update.rowsAffected() == 0) {
        Statement(connection_,
            QStringLiteral("insert into ExFieldItemLst (ExFieldItemValues, ExFieldName) values (:value, :name)"))
            .bind(QStringLiteral(":value"), value)
            .bind(QStringLiteral(":name"), name)
            .exec();
    }
    transaction.commit();
}

}  // namespace rezori
