#pragma once

#include "capture/background/BackgroundEntry.h"

#include <memory>

namespace rezori {

class Connection;

// sp_tmpCap_Add_update, the one way a background entry is added or updated:
// on SQL Server the site's procedure is called by name and its @out_tgid
// read back; on PostgreSQL and SQLite the program's own implementation
// (BackgroundEntryTable::addOrUpdate) does the same in one transaction and
// never merges another room's entry into the new one. Failures throw
// Error(Database).
class BackgroundEntryProcedures {
public:
    virtual ~BackgroundEntryProcedures() = default;

    static std::unique_ptr<BackgroundEntryProcedures> forConnection(const Connection& connection);

    // Returns the number the entry is stored under.
    virtual QString sp_tmpCap_Add_update(const BackgroundEntry& entry) const = 0;
};

}  // namespace rezori
