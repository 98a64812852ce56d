#pragma once

#include <QList>
#include <QSqlRecord>
#include <QStringList>

class QStandardItemModel;
class QTableView;
class QWidget;

namespace rezori {

// A grid column: the row's column name and its title.
struct GridColumn {
    const char* column;
    const char* title;
};

// Fills a grid's model with database rows, one column per entry (all the
// row's columns when `columns` is empty, titled by name). Each row's first
// cell keeps the row's index in `rows` (Qt::UserRole), so a sorted grid still
// finds its row.
void fillGrid(QStandardItemModel& model, const QList<QSqlRecord>& rows, const QList<GridColumn>& columns);

// The index in the filled rows of the grid's current row; -1 when none.
int currentRowIndex(const QTableView& view);

// A read-only, row-selecting grid that sorts by a click on a column title.
QTableView* makeGrid(QWidget* parent, const char* objectName);

}  // namespace rezori
