#pragma once

#include "output/layout/ReportFields.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

namespace rezori {

// The rows a list report prints, the master data once for each: a dataset of
// named columns whose rows are read by index when they are printed, so a
// caller's rows (a search result on screen) are read where they are instead of
// being copied first. A list is read twice when its pages are counted.
class ListRows {
public:
    // The values of one row in the order of the columns, as the database gave
    // them (shown as reportFieldText shows them); missing values are empty.
    using RowReader = std::function<QVariantList(int row)>;

    // The dataset answers to each of its names (the first is the one objects
    // bound to a field without naming a dataset read).
    ListRows(QStringList columns, int count, RowReader read, QStringList dataSetNames = {QStringLiteral("db")});

    int count() const { return count_; }

    // The row as the layout's dataset; a row outside the list (as for a list
    // without rows) has every column empty.
    ReportFields fields(int row) const;

private:
    QStringList columns_;
    int count_;
    RowReader read_;
    QStringList dataSetNames_;
};

}  // namespace rezori
