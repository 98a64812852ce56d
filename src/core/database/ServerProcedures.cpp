#include "core/database/ServerProcedures.h"

#include "core/Error.h"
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

    // The site's procedure takes the number. A procedure that reports its
    // affected rows must have counted one; one that reports none is trusted.
    void sp_PrintCountAutoInc(int, const QString& csid) override
    {
        Statement call(connection_, QStringLiteral("exec sp_PrintCountAutoInc :csid"));
        call.bind(QStringLiteral(":csid"), csid).exec();
        if (call.rowsAffected() == 0)
            throw Error(ErrorCode::Database, QStringLiteral("sp_PrintCountAutoInc 没有记录打印次数: %1").arg(csid));
    }

private:
    const Connection& connection_;
};

}  // namespace

std::unique_ptr<ServerProcedures> ServerProcedures::calledByName(const Connection& connection)
{
    return std::make_unique<CalledProcedures>(connection);
}

}  // namespace rezori
