#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace rezori {

class Connection;

inline const QString kAnyQueue = QStringLiteral("不限");

// The only place that speaks SQL about queue_DuiLie rows (the queues).
class QueueTable {
public:
    explicit QueueTable(const Connection& connection) : connection_(connection) { }

    // The id of the named queue; −1 for an empty name or no such queue.
    int id(const QString& name) const;
    // The queue's default priority id (Defaultyxj), nullopt when none.
    std::optional<int> defaultPriority(const QString& name) const;
    // Each queue name once, trimmed, in id order.
    QStringList names() const;
    int add(const QString& name, std::optional<int> defaultPriority) const;

private:
    const Connection& connection_;
};

}  // namespace rezori
