/*
 * Keeps one grid's sort column and order, and applies them by calling the model's own sort. It
 * then rewrites the horizontal header titles so that only the sorted column carries an arrow.
 * install turns off the view's built-in sorting and indicator, so a header click reaches only
 * sortView, which moves the state on through click, sorts and marks. The marks live in the header
 * text itself, which is why plainTitle strips them before a title is compared or reused.
 */
#include "ColumnTitleSort.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QTableView>

namespace rezori {

namespace {
const QString ascendingMark = QStringLiteral("↑");
const QString descendingMark = QStringLiteral("↓");
}  // namespace

ColumnTitleSort::ColumnTitleSort(QTableView* view) : QObject(view), view_(view) {}

ColumnTitleSort* ColumnTitleSort::install(QTableView* view) {
    auto* sort = new ColumnTitleSort(view);
    // Left on, built-in sorting would also react to the click and show its own indicator next to
    // the arrows.
    view->setSortingEnabled(false);
    view->horizontalHeader()->setSectionsClickable(true);
    view->horizontalHeader()->setSortIndicatorShown(false);
    connect(view->horizontalHeader(), &QHeaderView::sectionClicked, sort,
            &ColumnTitleSort::sortView);
    return sort;
}

QString ColumnTitleSort::plainTitle(const QString& title) {
    QString plain = title;
    plain.remove(ascendingMark).remove(descendingMark);
    return plain.trimmed();
}

void ColumnTitleSort::click(int column) {
    // Example: clicks on columns 2, 2, 2 and then 3 give (2, ascending), (2, descending), (2,
    // ascending) and (3, ascending).
    if (column == column_) {
        order_ = order_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    } else {
        column_ = column;
        order_ = Qt::AscendingOrder;
    }
}

QStringList ColumnTitleSort::markedTitles(const QStringList& titles) const {
    QStringList marked;
    marked.reserve(titles.size());
    for (int i = 0; i < titles.size(); ++i) {
        QString title = plainTitle(titles[i]);
        // After reset, column_ is -1, so no title gets a mark and every title comes back plain.
        if (i == column_)
            title += order_ == Qt::AscendingOrder ? ascendingMark : descendingMark;
        marked << title;
    }
    return marked;
}

void ColumnTitleSort::sortView(int column) {
    QAbstractItemModel* model = view_->model();
    // An out-of-range column or a view without a model leaves the column and order untouched.
    if (!model || column < 0 || column >= model->columnCount())
        return;
    click(column);
    model->sort(column, order_);
    markHeader(model, *this);
}

void ColumnTitleSort::adopt(const ColumnTitleSort& other) {
    column_ = other.column_;
    order_ = other.order_;
    QAbstractItemModel* model = view_->model();
    // The copied column and order are kept even when this grid's model cannot sort by them.
    if (!model || column_ < 0 || column_ >= model->columnCount())
        return;
    model->sort(column_, order_);
    markHeader(model, *this);
}

void ColumnTitleSort::markHeader(QAbstractItemModel* model, const ColumnTitleSort& sort) {
    QStringList titles;
    for (int i = 0; i < model->columnCount(); ++i)
        titles << model->headerData(i, Qt::Horizontal).toString();
    const QStringList marked = sort.markedTitles(titles);
    for (int i = 0; i < marked.size(); ++i) {
        // Only titles that differ are written back; columns whose text is already right are not
        // touched.
        if (marked[i] != titles[i])
            model->setHeaderData(i, Qt::Horizontal, marked[i]);
    }
}

}  // namespace rezori
