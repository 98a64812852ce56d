/*
 * Lists the archive's cases page by page for a table view. search() stores the condition and sort,
 * resets the rows, and reads the first page. After that, the view's canFetchMore/fetchMore calls
 * readPage() for further pages, using the number of rows already held as the offset. A read error
 * sets complete_ and is passed to the failed callback, which stops further paging. Column titles
 * come from caseColumns() and can be renamed through setHeaderData.
 */
#include "ui/archive/CaseListModel.h"

#include "archive/CaseColumns.h"
#include "core/Error.h"
#include "core/database/Dialect.h"

namespace rezori {

CaseListModel::CaseListModel(const Connection& connection, std::function<void(const QString&)> failed, QObject* parent)
    : QAbstractTableModel(parent), archive_(connection), failed_(std::move(failed))
{
    for (const CaseColumn& column : caseColumns())
        titles_ << QString::fromUtf8(column.title);
}

void CaseListModel::search(SqlCondition condition, CaseSort sort)
{
    beginResetModel();
    condition_ = std::move(condition);
    sort_ = sort;
    rows_.clear();
    complete_ = false;
    // The reset must end before rows are inserted, because readPage() signals its own row
    // insertion.
    endResetModel();
    readPage();
}

void CaseListModel::clear()
{
    beginResetModel();
    condition_.reset();
    rows_.clear();
    // Marking the model complete and dropping the condition makes canFetchMore false until the
    // next search.
    complete_ = true;
    endResetModel();
}

void CaseListModel::readPage()
{
    if (!condition_ || complete_)
        return;
    QList<QSqlRecord> page;
    try {
        // The offset is the count already held: with 250 rows loaded, the next page starts at row
        // 250.
        page = archive_.page(*condition_, sort_, static_cast<int>(rows_.size()), kPageRows);
    } catch (const Error& e) {
        complete_ = true;
        failed_(e.message());
        return;
    }
    // A short page means the end has been reached. A full last page leaves complete_ false; the
    // next read then returns empty, sets complete_, and inserts nothing.
    complete_ = page.size() < kPageRows;
    if (page.isEmpty())
        return;
    beginInsertRows({}, static_cast<int>(rows_.size()), static_cast<int>(rows_.size() + page.size() - 1));
    rows_.append(page);
    endInsertRows();
}

int CaseListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int CaseListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(titles_.size());
}

QString CaseListModel::cellText(const QSqlRecord& row, int column)
{
    const CaseColumn& look = caseColumns()[column];
    const QVariant value = row.value(QString::fromLatin1(look.column));
    if (value.isNull())
        return {};
    switch (look.kind) {
    case CaseColumnKind::DateTime:
        return readDateTime(value).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    case CaseColumnKind::Number:
        // Twelve significant digits, with no trailing zeros: 3.50 shows as "3.5".
        return QString::number(value.toDouble(), 'g', 12);
    case CaseColumnKind::Text:
        break;
    }
    return value.toString().trimmed();
}

QVariant CaseListModel::data(const QModelIndex& index, int role) const
{
    // The row guard keeps a stale index from reaching past rows_.
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    if (role == Qt::DisplayRole)
        return cellText(rows_[index.row()], index.column());
    if (role == Qt::TextAlignmentRole && caseColumns()[index.column()].kind == CaseColumnKind::Number)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant CaseListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::EditRole) && section < titles_.size())
        return titles_[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool CaseListModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::EditRole) || section < 0
        || section >= titles_.size())
        return false;
    titles_[section] = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}

bool CaseListModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && condition_ && !complete_;
}

void CaseListModel::fetchMore(const QModelIndex& parent)
{
    if (!parent.isValid())
        readPage();
}

void CaseListModel::sort(int column, Qt::SortOrder order)
{
    if (!condition_)
        return;
    // search() takes its condition by value, so passing *condition_ copies it before the member is
    // overwritten; the sort restarts paging from the first page.
    search(*condition_, {column, order == Qt::AscendingOrder});
}

}  // namespace rezori
