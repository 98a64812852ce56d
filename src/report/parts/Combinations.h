#pragma once

#include "report/parts/Money.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace rezori {

class Connection;

// One saved combination of parts (table 组合).
struct Combination {
    QString name;  // 组合
    QList<int> partZids;  // 部位: zids of 脏器列表1, stored comma-separated
    Money fee;  // 费用
};

// What a change of the combination list came to; the window shows the message.
enum class CombinationChange { Done, NameEmpty, NameTaken, NoneSelected };

// The saved part combinations of the template database, and the reserved row
// "上次组合" that holds the parts confirmed last.
class Combinations {
public:
    explicit Combinations(const Connection& connection) : connection_(connection) { }

    static const QString kLastCombination;  // "上次组合"

    // The distinct names, without "上次组合", in table order.
    QStringList names() const;
    std::optional<Combination> find(const QString& name) const;

    CombinationChange add(const Combination& combination) const;
    // Replaces the selected combination's row (by its old name).
    CombinationChange edit(const QString& selectedName, const Combination& combination) const;
    CombinationChange remove(const QString& name) const;

    // The parts of "上次组合"; stores the row when it is missing.
    void storeLast(const QList<int>& partZids) const;
    void clearLast() const { storeLast({}); }

    // The 部位 text: zids sorted as text, comma-separated, as the Windows
    // stations wrote it.
    static QString partsColumn(QList<int> zids);
    static QList<int> parsePartsColumn(const QString& text);

private:
    bool exists(const QString& name) const;

    const Connection& connection_;
};

// The message the parts window shows for a refused change.
QString combinationMessage(CombinationChange change);

}  // namespace rezori
