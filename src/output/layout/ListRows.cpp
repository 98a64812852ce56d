/*
 * Turns one row of a caller's list into a ReportFields dataset when it is asked for. The first
 * dataset name is the main one and the others are extra names for it, and rows are read through
 * the caller's reader only when they lie within count.
 */
#include "output/layout/ListRows.h"

namespace rezori {

ListRows::ListRows(QStringList columns, int count, RowReader read, QStringList dataSetNames)
    : columns_(std::move(columns)),
      count_(qMax(0, count)),
      read_(std::move(read)),
      dataSetNames_(std::move(dataSetNames))
{
    if (dataSetNames_.isEmpty())
        dataSetNames_.append(QStringLiteral("db"));
}

ReportFields ListRows::fields(int row) const
{
    ReportFields fields(dataSetNames_.first());
    for (qsizetype name = 1; name < dataSetNames_.size(); ++name)
        fields.addDataSetName(dataSetNames_[name]);
    const QVariantList values = row >= 0 && row < count_ ? read_(row) : QVariantList();
    for (qsizetype column = 0; column < columns_.size(); ++column)
        fields.set(columns_[column], reportFieldText(values.value(column)));
    return fields;
}

}  // namespace rezori
