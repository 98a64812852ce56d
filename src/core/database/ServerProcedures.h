#pragma once

#include <QString>
#include <memory>

namespace rezori {

class Connection;

// The stored procedures the Windows program found on its server, as one
// interface. On SQL Server the server's procedure is called by name; on
// PostgreSQL and SQLite the program carries its own implementation, each
// one atomic. Failures throw Error(Database).
class ServerProcedures {
public:
    virtual ~ServerProcedures() = default;

    static std::unique_ptr<ServerProcedures> forConnection(const Connection& connection);

    // Clears the capture and write marks (capReportstatus, WeriteReportStatus)
    // of the examinations whose LastEditRoom is the room.
    virtual void sp_cleareCapAndWriteStatus(const QString& roomName) = 0;
    // Adds one to PrintedCount of the examination with this number; NULL counts as 0.
    virtual void sp_PrintCountAutoInc(const QString& csid) = 0;
};

}  // namespace rezori
