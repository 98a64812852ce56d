/*
 * Chooses how sp_tmpCap_Add_update runs for the connection's engine. SQL Server calls the stored
 * procedure by name. Other engines use BackgroundEntryTable::addOrUpdate. Both forms return the
 * number the entry ended up under, which can differ from the one asked for.
 */
#include "capture/background/BackgroundEntryProcedures.h"

#include "capture/background/BackgroundEntryTable.h"
#include "core/database/Connection.h"
#include "core/database/Statement.h"

namespace rezori {

namespace {

// SQL Server: the site's procedure, its output parameter read back as the
// one row of a result set.
class CalledProcedure : public BackgroundEntryProcedures {
public:
    explicit CalledProcedure(const Connection& connection) : connection_(connection) { }

    QString sp_tmpCap_Add_update(const BackgroundEntry& entry) const override
    {
        // "set nocount on" keeps row-count messages from the procedure's own statements out of the
        // results, so the select of @tgid is the row that next() reads.
        Statement call(connection_,
            QStringLiteral("set nocount on; declare @tgid nvarchar(50);"
                           " exec sp_tmpCap_Add_update @in_tmpAccnu = :number, @in_tname = :name, @in_tmppath = :path,"
                           " @in_imgCont = :count, @in_WorkRoom = :room, @in_used = :used, @out_tgid = @tgid output;"
                           " select @tgid"));
        call.bind(QStringLiteral(":number"), entry.number)
            .bind(QStringLiteral(":name"), entry.name)
            .bind(QStringLiteral(":path"), entry.subPath)
            .bind(QStringLiteral(":count"), entry.imageCount)
            .bind(QStringLiteral(":room"), entry.room)
            .bind(QStringLiteral(":used"), entry.used)
            .exec();
        // With no row, or an empty @tgid, the number asked for is taken as the stored one.
        const QString stored = call.next() ? call.value(0).toString() : QString();
        return stored.isEmpty() ? entry.number : stored;
    }

private:
    const Connection& connection_;
};

class OwnProcedure : public BackgroundEntryProcedures {
public:
    explicit OwnProcedure(const Connection& connection) : table_(connection) { }

    QString sp_tmpCap_Add_update(const BackgroundEntry& entry) const override
    {
        // The row's tdate gets the local time of the call. The returned number may carry a "-2"…
        // suffix when another entry already held the number.
        return table_.addOrUpdate(entry, QDateTime::currentDateTime()).number;
    }

private:
    BackgroundEntryTable table_;
};

}  // namespace

std::unique_ptr<BackgroundEntryProcedures> BackgroundEntryProcedures::forConnection(const Connection& connection)
{
    // Every engine other than SQL Server gets the program's own implementation.
    if (connection.engine() == DatabaseEngine::SqlServer)
        return std::make_unique<CalledProcedure>(connection);
    return std::make_unique<OwnProcedure>(connection);
}

}  // namespace rezori
