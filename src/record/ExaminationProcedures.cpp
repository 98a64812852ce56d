/*
 * Chooses how examination procedures run for a connection: SQL Server connections call the stored
 * procedures by name, and other engines get OwnProcedures, which does the same work through
 * PatientTable.
 */
#include "record/ExaminationProcedures.h"

#include "core/database/Connection.h"
#include "record/PatientTable.h"

namespace rezori {

namespace {

class OwnProcedures : public ServerProcedures {
public:
    explicit OwnProcedures(const Connection& connection) : table_(connection) { }

    void sp_cleareCapAndWriteStatus(const QString& roomName) override { table_.clearRoomMarks(roomName); }
    // The second argument is ignored; the print count is raised by id alone.
    void sp_PrintCountAutoInc(int id, const QString&) override { table_.countPrint(id); }

private:
    PatientTable table_;
};

}  // namespace

std::unique_ptr<ServerProcedures> examinationProcedures(const Connection& connection)
{
    if (connection.engine() == DatabaseEngine::SqlServer)
        return ServerProcedures::calledByName(connection);
    return std::make_unique<OwnProcedures>(connection);
}

}  // namespace rezori
