/*
 * Holds the shared helpers for the registration grids. makeGrid creates the read-only view with
 * its own item model, fillGrid rebuilds that model from query rows, and currentRowIndex maps the
 * view's current row back to a position in those rows. fillGrid and currentRowIndex must agree on
 * the index kept in column 0 under Qt::UserRole.
 */
#include "ui/registration/RecordGrid.h"

#include "core/database/Dialect.h"
#include "ui/common/ColumnTitleSort.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

namespace rezori {

namespace {

// Null values show as empty cells. Date-times get a fixed format with seconds; other types use
// their own text conversion.
QString cellText(const QVariant& value)
{
    if (value.isNull())
        return {};
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return value.toString();
}

}  // namespace

void fillGrid(QStandardItemModel& model, const QList<QSqlRecord>& rows, const QList<GridColumn>& columns)
{
    // Clearing drops the old headers and rows, so a refill never mixes two results.
    model.clear();
    QStringList names;
    QStringList titles;
    if (columns.isEmpty() && !rows.isEmpty()) {
        for (int i = 0; i < rows.first().count(); ++i)
            names << rows.first().fieldName(i);
        titles = names;
    }
    for (const GridColumn& column : columns) {
        names << QString::fromUtf8(column.column);
        titles << QString::fromUtf8(column.title);
    }
    model.setColumnCount(names.size());
    model.setHorizontalHeaderLabels(titles);
    for (int r = 0; r < rows.size(); ++r) {
        QList<QStandardItem*> cells;
        for (const QString& name : names) {
            auto* cell = new QStandardItem(cellText(rows[r].value(name)));
            cell->setEditable(false);
            cells << cell;
        }
        if (!cells.isEmpty())
            cells.first()->setData(r, Qt::UserRole);
        model.appendRow(cells);
    }
}

int currentRowIndex(const QTableView& view)
{
    const QModelIndex current = view.currentIndex();
    if (!current.isValid())
        return -1;
    // Reads column 0 of the current row, whatever the current column, because only the first cell
    // holds the index; a row without it gives -1.
    const QVariant index = view.model()->index(current.row(), 0).data(Qt::UserRole);
    return index.isValid() ? index.toInt() : -1;
}

QTableView* makeGrid(QWidget* parent, const char* objectName)
{
    auto* view = new QTableView(parent);
    view->setObjectName(QString::fromLatin1(objectName));
    view->setModel(new QStandardItemModel(view));
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->setDefaultSectionSize(22);
    view->verticalHeader()->hide();
    ColumnTitleSort::install(view);
    return view;
}

}  // namespace rezori
