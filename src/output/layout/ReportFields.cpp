#include "output/layout/ReportFields.h"

namespace rezori {

void ReportFields::set(const QString& field, const QString& value)
{
    values_.insert(field.toLower(), value);
}

std::optional<QString> ReportFields::value(const QString& dataSet, const QString& field) const
{
    if (dataSet.compare(dataSetName_, Qt::CaseInsensitive) != 0 && !otherNames_.contains(dataSet, Qt::CaseInsensitive))
        return std::nullopt;
    const auto found = values_.constFind(field.toLower());
    if (found == values_.cend())
        return std::nullopt;
    return *found;
}

}  // namespace rezori
