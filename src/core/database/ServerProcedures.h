#pragma once

#include <QString>
#include <memory>

namespace rezori {

class Connection;

// The stored procedures the Windows program found on its server, as one
// interface. On SQL Server the site's procedure is called by name
// (calledByName); on PostgreSQL and SQLite the examination record carries
// its own implementation, each one atomic. Failures throw Error(Database).
class ServerProcedures {
public:
    virtual ~ServerProcedures() = default;

    // The site's procedures on a SQL Server database.
    static std::unique_ptr<ServerProcedures> calledByName(const Connection& connection);

    // Clears the capture and write marks (capReportstatus, WeriteReportStatus)
    // of the examinations whose LastEditRoom is the room.
    virtual void sp_cleareCapAndWriteStatus(const QString& roomName) = 0;
    // Adds one to PrintedCount of the examination (NULL counts as 0); throws
    // when no row was counted.
    virtual void sp_PrintCountAutoInc(int id, const QString& csid) = 0;
};

}  // namespace rezori
