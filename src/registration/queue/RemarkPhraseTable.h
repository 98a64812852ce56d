#pragma once

#include <QString>
#include <QStringList>

namespace rezori {

class Connection;

// The only place that speaks SQL about queue_WorkLister_BeiZhu, the remark
// phrases. The sort key is stored as text; phrases are ordered by it as a
// number ("10" after "9"), keys that are no number after those, by text.
class RemarkPhraseTable {
public:
    explicit RemarkPhraseTable(const Connection& connection) : connection_(connection) { }

    // Each non-blank phrase once, in key order.
    QStringList phrases() const;
    void add(const QString& orderKey, const QString& phrase) const;
    // Removes every row of that phrase.
    void remove(const QString& phrase) const;

private:
    const Connection& connection_;
};

}  // namespace rezori
