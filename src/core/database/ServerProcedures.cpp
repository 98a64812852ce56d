#include "core/database/ServerProcedures.h"

#include "core/database/Connection.h"
#include "core/database/Statement.h"

namespace rezori {

namespace {

// SQL Server: the site's own procedures, called by name.
class CalledProcedures : public ServerProcedures {
public:
    explicit CalledProcedures(const Connection& connection) : connection_(connection) { }

    void sp_cleareCapAndWriteStatus(const QString& roomName) override
    {
        Statement(connection_, QStringLiteral("exec sp_cleareCapAndWriteStatus @RoomName = :room"))
            .bind(QStringLiteral(":room"), roomName)
            .exec();
    }

    void sp_PrintCountAutoInc(const QString& csid) override
    {
        Statement(connection_, QStringLiteral("exec sp_PrintCountAutoInc :csid"))
            .bind(QStringLiteral(":csid"), csid)
            .exec();
    }

private:
    const Connection& connection_;
};

// PostgreSQL and SQLite: the same effects as statements of the program.
class OwnProcedures : public ServerProcedures {
public:
    explicit OwnProcedures(const Connection& connection) : connection_(connection) { }

    void sp_cleareCapAndWriteStatus(const QString& roomName) override
    {
        Statement(connection_,
            QStringLiteral("update patient set capReportstatus = 0, WeriteReportStatus = 0 "
                           "where LastEditRoom = :room"))
            .bind(QStringLiteral(":room"), roomName)
            .exec();
    }

    void sp_PrintCountAutoInc(const QString& csid) override
    {
        Statement(connection_,
            QStringLiteral("update patient set PrintedCount = coalesce(PrintedCount, 0) + 1 where csid = :csid"))
            .bind(QStringLiteral(":csid"), csid)
            .exec();
    }

private:
    const Connection& connection_;
};

}  // namespace

std::unique_ptr<ServerProcedures> ServerProcedures::forConnection(const Connection& connection)
{
    if (connection.engine() == DatabaseEngine::SqlServer)
        return std::make_unique<CalledProcedures>(connection);
    return std::make_unique<OwnProcedures>(connection);
}

}  // namespace rezori
