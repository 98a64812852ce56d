/*
 * Holds one row's values under lower-case field names. A lookup succeeds only for the object's own
 * dataset names, compared without regard to case. reportFieldText turns database values into the
 * text a layout prints.
 */
#include "output/layout/ReportFields.h"

#include <QDateTime>

namespace rezori {

void ReportFields::set(const QString& field, const QString& value)
{
    values_.insert(field.toLower(), value);
}

std::optional<QString> ReportFields::value(const QString& dataSet, const QString& field) const
{
    // An unknown dataset answers nothing, just as an unknown field does, so the caller sees both
    // cases the same way.
    if (dataSet.compare(dataSetName_, Qt::CaseInsensitive) != 0 && !otherNames_.contains(dataSet, Qt::CaseInsensitive))
        return std::nullopt;
    const auto found = values_.constFind(field.toLower());
    if (found == values_.cend())
        return std::nullopt;
    return *found;
}

QString reportFieldText(const QVariant& value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDateTime) {
        const QDateTime time = value.toDateTime();
        // At exactly midnight only yyyy-MM-dd is shown; any other time adds hh:mm:ss, and
        // milliseconds are dropped.
        if (time.time() == QTime(0, 0))
            return time.date().toString(QStringLiteral("yyyy-MM-dd"));
        return time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    return value.toString();
}

}  // namespace rezori
