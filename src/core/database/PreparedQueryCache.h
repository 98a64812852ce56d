#pragma once

#include <QSqlQuery>
#include <QString>
#include <memory>
#include <unordered_map>
#include <vector>

namespace rezori {

// Prepared queries of one connection kept for reuse, so that a statement run
// again is not prepared again (a round trip and a plan on PostgreSQL, a
// parse on SQLite). A query is lent to one statement at a time.
class PreparedQueryCache {
public:
    static constexpr int kMaxKept = 64;

    // A prepared query for the text, or nullptr when none is idle.
    std::unique_ptr<QSqlQuery> take(const QString& sql);
    // Takes a query back after its statement is done with it.
    void give(const QString& sql, std::unique_ptr<QSqlQuery> query);
    // Drops every query, before the connection closes.
    void clear();

private:
    std::unordered_map<QString, std::vector<std::unique_ptr<QSqlQuery>>> idle_;
    int kept_ = 0;
};

}  // namespace rezori
