#pragma once

#include "core/config/SystemParams.h"
#include "core/database/SavePath.h"
#include "record/ExaminationProcedures.h"
#include "core/database/TestDatabases.h"
#include "core/database/schema/SchemaBuilder.h"
#include "core/station/PathMap.h"
#include "core/station/StationFolder.h"
#include "core/users/LoginRights.h"
#include "record/ExaminationRecord.h"

#include <QTemporaryDir>
#include <memory>

namespace rezori::test {

// What a main window under test works on: a new station folder with its
// config.xml (room "B超1"), an SQLite main database with the program's
// schema, the image root in the station folder, and a doctor with every
// right but the lock of printed reports.
struct MainWindowStation {
    MainWindowStation()
        : paths(folder.path()),
          database(DatabaseEngine::Sqlite), connection(database.connect(QStringLiteral("station")))
    {
        ensureStationFolder(folder.path(), QStringLiteral(REZORI_SOURCE_DATA_DIR));
        params.LoadFromFile(folder.filePath(QStringLiteral("config.xml")));
        params.WriteString(QStringLiteral("/config/WorkRoom"), QStringLiteral("WorkRoomName"), QStringLiteral("B超1"));
        const schema::Schema& all = schema::programSchema();
        schema::createMissing(
            *connection, all, schema::Database::Main, schema::checkSchema(*connection, all, schema::Database::Main));
        procedures = examinationProcedures(*connection);
        savePath.localImageRoot = folder.filePath(QStringLiteral("images"));
        savePath.serverImageRoot = savePath.localImageRoot;
        login.name = QStringLiteral("张医生");
        login.number = QStringLiteral("1001");
        for (const RightColumn& right : rightColumns())
            login.*right.field = true;
        login.B_DisablReportAfterPrint = false;
    }

    QString programFolder() const { return programDirectory(folder.path()); }

    RecordEnvironment recordEnvironment()
    {
        return {*connection, nullptr, params, paths, savePath, login, *procedures, programFolder(),
            QStringLiteral("B超1"), [] { return EntryDefaults(); }, [] { return true; }};
    }

    QTemporaryDir folder;
    TSystemParams params;
    PathMap paths;
    ScratchDatabase database;
    std::unique_ptr<Connection> connection;
    std::unique_ptr<ServerProcedures> procedures;
    TSavePath savePath;
    TLoginQX login;
};

}  // namespace rezori::test
