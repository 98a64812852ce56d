#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace rezori {

class Connection;

// One measurement item of a category.
struct MeasurementItem {
    QString item;  // the name, with its unit in braces when it has one
    QString candidates;  // clValue: values separated by ";", empty for free input
    int xh = 0;
};

// The rows of the table 测量 (main database). A row is located by its
// category and item, as the Windows stations locate it, so an item name is
// kept once per category. Every value is bound; database failures throw
// Error(Database) and a change that fails leaves the rows as they were.
class MeasurementItemTable {
public:
    enum class Move { Up, Down };

    explicit MeasurementItemTable(const Connection& mainConnection);

    // The distinct non-empty categories, sorted.
    QStringList categories() const;
    // The category's items with a non-empty name, in the order of xh.
    std::vector<MeasurementItem> items(const QString& category) const;

    // Each returns the message shown instead of the change when it is
    // refused (an empty category or name, a name the category has already,
    // a text longer than its column); nothing is written then. Names and
    // candidates are trimmed.
    //
    // Appends the item with xh = the category's row count + 1.
    std::optional<QString> add(const QString& category, const QString& item, const QString& candidates) const;
    // Renames the item and, when given, replaces its candidates.
    std::optional<QString> rename(const QString& category, const QString& oldItem, const QString& newItem,
        const std::optional<QString>& candidates) const;
    void remove(const QString& category, const QString& item) const;

    // The item at position n (from 1) of the category's list gets xh n - 1
    // (Up) or n + 1 (Down) and the item it moves onto gets xh n, in one
    // transaction. The first item moved up gets 0 and stays first.
    void move(const QString& category, const QString& item, Move direction) const;
    // Sets xh to 1, 2, … in the category's current order, in one transaction.
    void renumber(const QString& category) const;

private:
    std::optional<QString> refusal(const QString& category, const QString& item, const QString& candidates) const;
    bool contains(const QString& category, const QString& item) const;
    void setOrder(const QString& category, const QString& item, int xh) const;

    const Connection& connection_;
};

}  // namespace rezori
