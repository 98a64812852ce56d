#pragma once

#include "archive/CaseCondition.h"

#include <QSqlRecord>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace rezori {

class Connection;
class Dialect;
class Statement;

// How many rows a search found and the sum of their fees.
struct CaseTotals {
    int count = 0;
    double money = 0;
};

// The sort of the found rows: a list column (caseColumns' index), or the id.
struct CaseSort {
    std::optional<int> column;
    bool ascending = true;
};

// Which columns a row of the found cases carries: the list's, or every
// column of `patient` (for list layouts written against the whole row).
enum class CaseRowColumns { List, All };

// The found rows read one after the other by one forward-only statement.
class CaseCursor {
public:
    explicit CaseCursor(std::unique_ptr<Statement> statement);
    ~CaseCursor();

    // Moves to the next row; false after the last.
    bool next();
    QSqlRecord row() const;

private:
    std::unique_ptr<Statement> statement_;
};

// The read side of the case search: the found rows' count and fee total, and
// the rows themselves a page at a time, so that a search finding most of a
// million examinations shows its first rows at once and never holds them
// all. Failures throw Error(Database).
class CaseArchive {
public:
    explicit CaseArchive(const Connection& connection) : connection_(connection) { }

    CaseTotals totals(const SqlCondition& condition) const;
    // The rows from `offset` on, with the list columns and caseKeyColumns.
    QList<QSqlRecord> page(const SqlCondition& condition, const CaseSort& sort, int offset, int rows) const;
    // Every found row in order.
    std::unique_ptr<CaseCursor> read(
        const SqlCondition& condition, const CaseSort& sort, CaseRowColumns columns = CaseRowColumns::List) const;
    // Every found row in order, until `visit` returns false.
    void forEach(const SqlCondition& condition, const CaseSort& sort,
        const std::function<bool(const QSqlRecord&)>& visit) const;

    // The statements as the search runs them (placeholders only), for the
    // station's statement trace.
    static QString listStatement(
        const SqlCondition& condition, const CaseSort& sort, CaseRowColumns columns = CaseRowColumns::List);
    static QString pageStatement(
        const SqlCondition& condition, const CaseSort& sort, int offset, int rows, const Dialect& dialect);
    static QString totalsStatement(const SqlCondition& condition);

private:
    const Connection& connection_;
};

}  // namespace rezori
