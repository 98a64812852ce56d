#pragma once

#include <QObject>
#include <QStringList>

class QAbstractItemModel;
class QTableView;

namespace rezori {

// Sorting a grid by a click on a column title, the same in every grid that
// sorts (today's list, quick list, queues, background entries, case search):
// a click first strips every "↑" and "↓" from all titles; a new column sorts
// ascending, the same column again toggles between descending and ascending;
// the clicked title gets "↑" when ascending and "↓" when descending.
class ColumnTitleSort : public QObject {
    Q_OBJECT
public:
    // Sorts `view`'s model (whatever model the view has at the time of the
    // click) and marks its horizontal header titles. Owned by the view.
    static ColumnTitleSort* install(QTableView* view);

    // A title without its sort mark.
    static QString plainTitle(const QString& title);

    // The column and order after a click on `column`.
    void click(int column);
    int column() const { return column_; }
    Qt::SortOrder order() const { return order_; }

    // `titles` with every mark stripped and the sorted column marked.
    QStringList markedTitles(const QStringList& titles) const;

    // Takes another grid's column and order and sorts this grid by them,
    // for grids that share one sort state.
    void adopt(const ColumnTitleSort& other);

    // Forgets the sorted column, as when a grid is filled anew with its
    // titles reset.
    void reset() { column_ = -1; }

private:
    explicit ColumnTitleSort(QTableView* view);
    void sortView(int column);
    static void markHeader(QAbstractItemModel* model, const ColumnTitleSort& sort);

    QTableView* view_ = nullptr;
    int column_ = -1;
    Qt::SortOrder order_ = Qt::AscendingOrder;
};

}  // namespace rezori
