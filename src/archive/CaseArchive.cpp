/*
 * Builds the SQL text for reading the patient table from a SqlCondition and a CaseSort, binds the
 * condition's values, and runs the statement. It offers three reads: count and money totals, one
 * page of rows through the connection's dialect, or a cursor that owns its statement. forEach
 * walks such a cursor row by row.
 */
#include "archive/CaseArchive.h"

#include "archive/CaseColumns.h"
#include "core/database/Connection.h"
#include "core/database/Dialect.h"
#include "core/database/Statement.h"

namespace rezori {

namespace {

QString listColumns()
{
    QStringList columns;
    for (const CaseColumn& column : caseColumns())
        columns << QString::fromLatin1(column.column);
    // The key columns always follow the list columns, so every listed row carries its keys.
    return columns.join(QStringLiteral(", ")) + QStringLiteral(", ") + QString::fromLatin1(caseKeyColumns);
}

QString orderBy(const CaseSort& sort)
{
    const QString direction = sort.ascending ? QStringLiteral(" asc") : QStringLiteral(" desc");
    QString order = QStringLiteral(" order by ");
    // An absent or out-of-range sort column falls back to ordering by id alone. For example,
    // column 2 descending gives " order by <column 2> desc, id desc".
    if (sort.column && *sort.column >= 0 && *sort.column < static_cast<int>(caseColumns().size()))
        order += QString::fromLatin1(caseColumns()[*sort.column].column) + direction + QStringLiteral(", ");
    // id always ends the ordering, which keeps rows with equal sort values in a fixed order from
    // page to page.
    return order + QStringLiteral("id") + direction;
}

// The columns and the rest of the statement after "select".
QString listBody(const SqlCondition& condition, const CaseSort& sort, CaseRowColumns columns = CaseRowColumns::List)
{
    // The condition text goes into the statement as written; its values are bound separately by
    // bindTo.
    return (columns == CaseRowColumns::List ? listColumns() : QStringLiteral("*")) + QStringLiteral(" from patient where ")
        + condition.text + orderBy(sort);
}

}  // namespace

QString CaseArchive::totalsStatement(const SqlCondition& condition)
{
    return QStringLiteral("select count(*), sum(money) from patient where ") + condition.text;
}

CaseCursor::CaseCursor(std::unique_ptr<Statement> statement) : statement_(std::move(statement)) { }

CaseCursor::~CaseCursor() = default;

bool CaseCursor::next()
{
    return statement_->next();
}

QSqlRecord CaseCursor::row() const
{
    return statement_->query().record();
}

QString CaseArchive::listStatement(const SqlCondition& condition, const CaseSort& sort, CaseRowColumns columns)
{
    return QStringLiteral("select ") + listBody(condition, sort, columns);
}

CaseTotals CaseArchive::totals(const SqlCondition& condition) const
{
    Statement query(connection_, totalsStatement(condition));
    condition.bindTo(query);
    query.exec();
    CaseTotals totals;
    if (query.next()) {
        totals.count = query.value(0).toInt();
        totals.money = query.value(1).toDouble();
    }
    return totals;
}

QString CaseArchive::pageStatement(
    const SqlCondition& condition, const CaseSort& sort, int offset, int rows, const Dialect& dialect)
{
    return dialect.selectPage(offset, rows, listBody(condition, sort));
}

QList<QSqlRecord> CaseArchive::page(const SqlCondition& condition, const CaseSort& sort, int offset, int rows) const
{
    Statement query(connection_, pageStatement(condition, sort, offset, rows, connection_.dialect()));
    condition.bindTo(query);
    query.exec();
    QList<QSqlRecord> found;
    // Reserves room for a full page; the last page may return fewer rows.
    found.reserve(rows);
    while (query.next())
        found << query.query().record();
    return found;
}

std::unique_ptr<CaseCursor> CaseArchive::read(
    const SqlCondition& condition, const CaseSort& sort, CaseRowColumns columns) const
{
    auto query = std::make_unique<Statement>(connection_, listStatement(condition, sort, columns));
    condition.bindTo(*query);
    query->exec();
    // The cursor takes ownership of the executed statement, so its rows stay readable until the
    // cursor is destroyed.
    return std::make_unique<CaseCursor>(std::move(query));
}

void CaseArchive::forEach(
    const SqlCondition& condition, const CaseSort& sort, const std::function<bool(const QSqlRecord&)>& visit) const
{
    const std::unique_ptr<CaseCursor> rows = read(condition, sort);
    // The walk stops at the first row for which visit returns false.
    while (rows->next())
        if (!visit(rows->row()))
            return;
}

}  // namespace rezori
