#pragma once

#include "archive/CaseArchive.h"

#include <QAbstractTableModel>
#include <QSqlRecord>
#include <functional>
#include <optional>

namespace rezori {

// The found cases as the grid shows them: the list columns of caseColumns(),
// read a page at a time as the grid scrolls, sorted by the database when a
// column title is clicked. A failed read is handed to `failed` and ends the
// list where it is.
class CaseListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int kPageRows = 200;

    CaseListModel(const Connection& connection, std::function<void(const QString&)> failed, QObject* parent = nullptr);

    // A new search: the first page is read at once.
    void search(SqlCondition condition, CaseSort sort);
    void clear();

    const std::optional<SqlCondition>& condition() const { return condition_; }
    const CaseSort& sort() const { return sort_; }
    const QSqlRecord& record(int row) const { return rows_.at(row); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    void sort(int column, Qt::SortOrder order) override;

    // The text a cell shows (dates as "yyyy-MM-dd hh:mm:ss").
    static QString cellText(const QSqlRecord& row, int column);

private:
    void readPage();

    CaseArchive archive_;
    std::function<void(const QString&)> failed_;
    std::optional<SqlCondition> condition_;
    CaseSort sort_ {std::nullopt, true};
    QList<QSqlRecord> rows_;
    QStringList titles_;
    bool complete_ = true;
};

}  // namespace rezori
