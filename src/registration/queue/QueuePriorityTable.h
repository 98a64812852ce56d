#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace rezori {

class Connection;

inline const QString kEmergencyPriority = QStringLiteral("急诊");

// The only place that speaks SQL about Queue_YouXianJi rows.
class QueuePriorityTable {
public:
    explicit QueuePriorityTable(const Connection& connection) : connection_(connection) { }

    // The priority value of the named priority (null counts as 0); nullopt
    // when no priority has that name.
    std::optional<int> value(const QString& name) const;
    std::optional<int> id(const QString& name) const;
    QString name(int id) const;
    // Each name once, trimmed, in name order.
    QStringList names() const;
    int add(const QString& name, int value) const;

private:
    const Connection& connection_;
};

}  // namespace rezori
