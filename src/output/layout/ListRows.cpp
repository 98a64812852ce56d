#include "output/layout/ListRows.h"

#include <memory>

namespace rezori {

ListRows::ListRows(QStringList columns, int count, RowReader read, QStringList dataSetNames)
    : columns_(std::move(columns)), count_(qMax(0, count)), read_(std::move(read)), dataSetNames_(std::move(dataSetNames))
{
    if (dataSetNames_.isEmpty())
        dataSetNames_.append(QStringLiteral("db"));
}

ListRows ListRows::of(QStringList columns, std::vector<QStringList> rows, QStringList dataSetNames)
{
    const auto held = std::make_shared<const std::vector<QStringList>>(std::move(rows));
    return ListRows(std::move(columns), static_cast<int>(held->size()),
        [held](int row) { return (*held)[static_cast<std::size_t>(row)]; }, std::move(dataSetNames));
}

ReportFields ListRows::fields(int row) const
{
    ReportFields fields(dataSetNames_.first());
    for (qsizetype name = 1; name < dataSetNames_.size(); ++name)
        fields.addDataSetName(dataSetNames_[name]);
    const QStringList values = row >= 0 && row < count_ ? read_(row) : QStringList();
    for (qsizetype column = 0; column < columns_.size(); ++column)
        fields.set(columns_[column], values.value(column));
    return fields;
}

}  // namespace rezori
