#pragma once

#include "archive/CaseSearchCriteria.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

namespace rezori {

class Connection;
class Statement;

// A WHERE condition with its placeholders and their values.
struct SqlCondition {
    QString text;
    std::vector<std::pair<QString, QVariant>> values;

    void bindTo(Statement& statement) const;
};

// The condition of a case search, or why there is none (a ticked number
// criterion left empty).
struct CaseCondition {
    std::optional<SqlCondition> condition;
    QString refusal;
};

// Builds the search condition from the ticked criteria. Every value is
// bound. With "或者" the ticked criteria form one group in parentheses;
// the station, the follow-up and the print filters are conditions every
// row meets whatever the relation. "所有站点" means the rooms of
// `roomFilter` (this station's room when the filter names none). Ages
// compare as numbers, dates as dates; the words of the conclusion each match
// on their own. The contains terms read the text indexes `connection` has.
CaseCondition buildCaseCondition(const CaseSearchCriteria& criteria, const QStringList& roomFilter,
    const QString& ownRoom, const Connection& connection);

}  // namespace rezori
