/*
 * Keeps idle prepared queries per statement text, with at most kMaxKept queries across all texts.
 * take hands out the last one kept for the text and lowers the count; give finishes a query and
 * stores it.
 */
#include "core/database/PreparedQueryCache.h"

namespace rezori {

std::unique_ptr<QSqlQuery> PreparedQueryCache::take(const QString& sql)
{
    const auto found = idle_.find(sql);
    if (found == idle_.end() || found->second.empty())
        return nullptr;
    std::unique_ptr<QSqlQuery> query = std::move(found->second.back());
    found->second.pop_back();
    --kept_;
    return query;
}

void PreparedQueryCache::give(const QString& sql, std::unique_ptr<QSqlQuery> query)
{
    // A null query, or any query beyond the 64 kept, is not stored and is destroyed with its
    // unique_ptr.
    if (!query || kept_ >= kMaxKept)
        return;
    // Releases the result set; the prepared statement stays.
    query->finish();
    idle_[sql].push_back(std::move(query));
    ++kept_;
}

void PreparedQueryCache::clear()
{
    idle_.clear();
    kept_ = 0;
}

}  // namespace rezori
