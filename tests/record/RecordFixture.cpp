/*
 * Builds the shared setup for record tests. It provides a login with every right, station-folder
 * storage roots and the examination schema. It also provides a Station that wires its folder,
 * connection, configuration, path map, procedures and login into one ExaminationRecord reporting
 * to a fake view.
 */
#include "RecordFixture.h"

#include "core/database/schema/SchemaBuilder.h"
#include "core/station/StationFolder.h"

namespace rezori::test {

TLoginQX userWithEveryRight(const QString& name)
{
    TLoginQX login;
    login.name = name;
    login.number = QStringLiteral("1001");
    // Sets every flag listed by rightColumns, then clears B_DisablReportAfterPrint so it is off
    // despite the loop.
    for (const RightColumn& right : rightColumns())
        login.*right.field = true;
    login.B_DisablReportAfterPrint = false;
    return login;
}

TSavePath stationFolderRoots()
{
    TSavePath roots;
    roots.localImageRoot = QStringLiteral("images");
    roots.serverImageRoot = QStringLiteral("images");
    roots.localRecordingRoot = QStringLiteral("records");
    return roots;
}

void createExaminationSchema(const Connection& connection)
{
    // Examination tests need the main and worklist tables.
    test::createProgramTables(connection, {schema::Database::Main, schema::Database::WorkList});
}

Station::Station(const ScratchDatabase& database, const QString& room, const QString& user)
{
    // The folder is filled from the source data directory before config.xml inside it is opened.
    ensureStationFolder(folder_.path(), QStringLiteral(REZORI_SOURCE_DATA_DIR));
    connection_ = database.connect(room);
    createExaminationSchema(*connection_);
    params_ = std::make_unique<TSystemParams>(folder_.filePath(QStringLiteral("config.xml")));
    // WorkRoomName is set to the room given to connect, so configuration and connection name the
    // same room.
    params_->WriteString(QStringLiteral("/config/WorkRoom"), QStringLiteral("WorkRoomName"), room);
    paths_ = std::make_unique<PathMap>(folder_.path());
    procedures_ = examinationProcedures(*connection_);
    savePath_ = stationFolderRoots();
    login_ = userWithEveryRight(user);
    // No second connection is passed. Entry defaults are empty and the last callback always
    // returns true. view_ is declared before record_, so it is built before the record and
    // outlives it.
    record_ = std::make_unique<ExaminationRecord>(
        RecordEnvironment {*connection_, nullptr, *params_, *paths_, savePath_, login_, *procedures_,
            programDirectory(folder_.path()), room, [] { return EntryDefaults(); }, [] { return true; }},
        view_);
}

}  // namespace rezori::test
