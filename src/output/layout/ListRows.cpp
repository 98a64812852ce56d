#include "output/layout/ListRows.h"

#include <memory>

namespace rezori {

ListRows::ListRows(QStringList columns, int count, RowReader read, QString dataSetName)
    : columns_(std::move(columns)), count_(qMax(0, count)), read_(std::move(read)), dataSetName_(std::move(dataSetName))
{
}

ListRows ListRows::of(QStringList columns, std::vector<QStringList> rows, QString dataSetName)
{
    const auto held = std::make_shared<const std::vector<QStringList>>(std::move(rows));
    return ListRows(std::move(columns), static_cast<int>(held->size()),
        [held](int row) { return (*held)[static_cast<std::size_t>(row)]; }, std::move(dataSetName));
}

ReportFields ListRows::fields(int row) const
{
    ReportFields fields(dataSetName_);
    const QStringList values = row >= 0 && row < count_ ? read_(row) : QStringList();
    for (qsizetype column = 0; column < columns_.size(); ++column)
        fields.set(columns_[column], values.value(column));
    return fields;
}

}  // namespace rezori
