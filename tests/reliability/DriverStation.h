#pragma once

#include "record/RecordFixture.h"

#include <memory>

namespace rezori::reliability {

// The database a driver works on, named on its command line:
// "sqlite:<file>" or "pg:<database>" on the server that REZORI_TEST_PG_HOST,
// _PORT, _USER and _PASSWORD name (scripts/pg-test-server.sh).
DataLink databaseLink(const QString& spec);

// Creates the database (PostgreSQL) and the program's tables in it.
void prepareDatabase(const QString& spec);

// One workstation on a shared database, without windows: its own station
// folder, configuration and storage roots, a user with every right, and the
// examination record the main window drives, answering through a view of
// fields in memory.
class DriverStation {
public:
    DriverStation(const QString& spec, const QString& folder, const QString& room, const QString& user);

    ExaminationRecord& record() { return *record_; }
    test::FakeView& view() { return view_; }
    const Connection& connection() const { return *connection_; }
    ServerProcedures& procedures() { return *procedures_; }
    TSystemParams& params() { return *params_; }
    const QString& room() const { return room_; }

private:
    QString room_;
    std::unique_ptr<Connection> connection_;
    std::unique_ptr<TSystemParams> params_;
    std::unique_ptr<PathMap> paths_;
    std::unique_ptr<ServerProcedures> procedures_;
    TSavePath savePath_;
    TLoginQX login_;
    test::FakeView view_;
    std::unique_ptr<ExaminationRecord> record_;
};

}  // namespace rezori::reliability
