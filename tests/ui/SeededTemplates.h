/*
 * Builds a throwaway SQLite template database that has the program schema and a new station's seed
 * rows. It also builds a temporary folder holding a minimal config.xml, which a TSystemParams
 * reads. The constructor does all the work; tests reach the results through connection() and
 * params().
 */
#pragma once

#include "core/config/SystemParams.h"
#include "core/database/TestDatabases.h"
#include "core/database/schema/SchemaBuilder.h"
#include "core/database/schema/SeedRows.h"
#include "MessageBoxes.h"

#include <QFile>
#include <QTemporaryDir>
#include <memory>

namespace rezori::test {

// A template database on SQLite with a new station's seed rows, and an empty
// config.xml beside it.
class SeededTemplates {
public:
    SeededTemplates() : database_(DatabaseEngine::Sqlite), connection_(database_.connect(QStringLiteral("modconnect")))
    {
        const schema::Schema& all = schema::programSchema();
        // checkSchema lists what the empty database lacks. createMissing builds those tables, and
        // seedNewTables fills only the tables just created, using the seed JSON.
        const schema::SchemaReport missing = schema::checkSchema(*connection_, all, schema::Database::Template);
        schema::createMissing(*connection_, all, schema::Database::Template, missing);
        schema::seedNewTables(*connection_, all, schema::Database::Template, missing.missingTables,
            QStringLiteral(REZORI_SOURCE_DATA_DIR "/seed/model.json"));
        QFile config(folder_.filePath(QStringLiteral("config.xml")));
        config.open(QIODevice::WriteOnly);
        config.write("<?xml version=\"1.0\"?>\n<config/>\n");
        config.close();
        params_ = std::make_unique<TSystemParams>(config.fileName());
    }

    Connection& connection() { return *connection_; }
    TSystemParams& params() { return *params_; }

private:
    ScratchDatabase database_;
    // Declared after database_ because its initializer calls database_.connect. Reverse
    // destruction therefore closes the connection before the scratch database goes away.
    std::unique_ptr<Connection> connection_;
    QTemporaryDir folder_;
    std::unique_ptr<TSystemParams> params_;
};

}  // namespace rezori::test
