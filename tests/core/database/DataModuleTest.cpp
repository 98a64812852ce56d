/*
 * Runs the data module Tdm against a scratch database for each engine in test::testEngines, inside
 * a station folder whose config.xml names a data-link file for that database. SetUp has to work in
 * a fixed order. It makes the scratch database, then the station folder, then main.udl holding the
 * scratch link, then the parameters read from config.xml, then the path map. Only after that can
 * open() build a Tdm from them. The tests check opening, named site parameters surviving a second
 * opening, reconnection, a broken template link, and a main link that makes construction throw
 * Error.
 */
#include "TestDatabases.h"
#include "TestFiles.h"

#include "core/Error.h"
#include "core/config/CoreKeys.h"
#include "core/database/DataModule.h"
#include "core/database/Statement.h"
#include "core/station/PathMap.h"
#include "core/station/StationFolder.h"

#include <gtest/gtest.h>

namespace rezori {
namespace {

// A station folder whose config.xml names a data-link file for the scratch
// database, as a site sets one up.
class DataModuleTest : public ::testing::TestWithParam<DatabaseEngine> {
protected:
    void SetUp() override
    {
        // Made first, so that its link() can be written into main.udl before config.xml is read.
        scratch = std::make_unique<test::ScratchDatabase>(GetParam());
        ensureStationFolder(station.path(), QStringLiteral(REZORI_SOURCE_DATA_DIR));
        writeDataLink(station.filePath(QStringLiteral("main.udl")), scratch->link());
        params = std::make_unique<TSystemParams>(station.filePath(QStringLiteral("config.xml")));
        paths = std::make_unique<PathMap>(station.path());
        // SQLite needs nothing here. For a server engine, the Main and WorkList tables are made on
        // a separate connection that is released at the end of this block, before any Tdm opens.
        if (GetParam() != DatabaseEngine::Sqlite) {
            // A server database is created by rezori-admin before stations use it.
            const auto connection = scratch->connect();
            test::createProgramTables(*connection, {schema::Database::Main, schema::Database::WorkList});
        }
    }

    // Each call builds a new Tdm from the same parameters and paths. A test can therefore open the
    // station a second time and see what the first Tdm stored.
    Tdm open() { return Tdm(*params, *paths, programDirectory(station.path())); }

    QTemporaryDir station;
    std::unique_ptr<test::ScratchDatabase> scratch;
    std::unique_ptr<TSystemParams> params;
    std::unique_ptr<PathMap> paths;
};

TEST_P(DataModuleTest, OpensTheStationsDatabasesAndReadsPathsAndParameters)
{
    Tdm dm = open();
    EXPECT_TRUE(dm.schemaReport().complete());
    EXPECT_TRUE(dm.modconnect() != nullptr);
    EXPECT_TRUE(dm.templateProblem().isEmpty());
    EXPECT_EQ(dm.siteParameters().todayListNameColumn, 1);
    if (GetParam() == DatabaseEngine::Sqlite) {
        EXPECT_EQ(dm.savePath().localImageRoot, QStringLiteral("images"));
        EXPECT_EQ(dm.savePath().localRecordingRoot, QStringLiteral("records"));
    }
}

TEST_P(DataModuleTest, SiteParametersAreReadByNameAndBadNumbersKeepTheirDefaults)
{
    {
        Tdm dm = open();
        NamedParameters& named = dm.namedParameters();
        named.WriteNamedParam(QStringLiteral("当日列表姓名列所在序号"), QStringLiteral("3"));
        // This width is not a number, so the reopened station must keep partsColumnWidth at its
        // default of 150.
        named.WriteNamedParam(QStringLiteral("检查部位宽度"), QStringLiteral("宽"));
        named.WriteNamedParam(QStringLiteral("打印时部位为空时警告提示"), QStringLiteral("是"));
        named.WriteNamedParam(QStringLiteral("病人来源"), QStringLiteral("门诊|住院|'体检'"));
        // Writing the same name twice must replace the value, and a single quote inside a value
        // must be stored as it is.
        named.WriteNamedParam(QStringLiteral("病人来源"), QStringLiteral("门诊|住院|O'Neil"));
        // The caption is changed directly in ExFieldItemLst, so the next check shows that
        // ReadNamedParamCaption reads ExFieldItemName for that parameter name.
        Statement(dm.mainconnect(),
            QStringLiteral("update ExFieldItemLst set ExFieldItemName = :caption where ExFieldName = :name"))
            .bind(QStringLiteral(":caption"), QStringLiteral("心电图"))
            .bind(QStringLiteral(":name"), QStringLiteral("病人来源"))
            .exec();
        EXPECT_EQ(named.ReadNamedParam(QStringLiteral("病人来源")), QStringLiteral("门诊|住院|O'Neil"));
        EXPECT_EQ(named.ReadNamedParamCaption(QStringLiteral("病人来源")), QStringLiteral("心电图"));
        // A name that was never written reads back as a null QString.
        EXPECT_EQ(named.ReadNamedParam(QStringLiteral("没有这个参数")), QString());
    }
    Tdm dm = open();
    // The value 3 comes from the text written above, so numeric site parameters are parsed when
    // Tdm opens.
    EXPECT_EQ(dm.siteParameters().todayListNameColumn, 3);
    EXPECT_EQ(dm.siteParameters().partsColumnWidth, 150);
    EXPECT_TRUE(dm.siteParameters().warnPrintWithoutParts);
}

TEST_P(DataModuleTest, CheckConnectionReconnectsALostConnection)
{
    Tdm dm = open();
    EXPECT_TRUE(dm.CheckConnection());
    // Closing the underlying QSqlDatabase acts as a lost link; CheckConnection must reopen it and
    // still return true.
    dm.mainconnect().database().close();
    EXPECT_TRUE(dm.CheckConnection());
    EXPECT_TRUE(dm.mainconnect().isOpen());
}

TEST_P(DataModuleTest, ABrokenTemplateLinkIsReportedAndTheStartGoesOn)
{
    // An unusable model.udl makes the template connection fail, yet Tdm must still be built, with
    // modconnect null and a message in templateProblem.
    test::writeFile(station.filePath(QStringLiteral("model.udl")),
        "[oledb]\r\nProvider=Microsoft.Jet.OLEDB.4.0;Data Source=x.mdb\r\n");
    Tdm dm = open();
    EXPECT_EQ(dm.modconnect(), nullptr);
    EXPECT_TRUE(dm.templateProblem().startsWith(QStringLiteral("模板路径不正确!请检查")));
}

// Each engine becomes its own instance of the suite, named by test::engineName.
INSTANTIATE_TEST_SUITE_P(Engines, DataModuleTest, ::testing::ValuesIn(test::testEngines()),
    [](const ::testing::TestParamInfo<DatabaseEngine>& info) { return test::engineName(info.param); });

TEST(DataModule, AnEmptyOrWrongMainLinkFailsTheStart)
{
    QTemporaryDir station;
    ensureStationFolder(station.path(), QStringLiteral(REZORI_SOURCE_DATA_DIR));
    TSystemParams params(station.filePath(QStringLiteral("config.xml")));
    const PathMap paths(station.path());
    // Both an empty link-file setting and a path to a file that does not exist must make the Tdm
    // constructor throw Error.
    writeString(params, keys::MainDBLinkFile, QString());
    EXPECT_THROW(Tdm(params, paths, programDirectory(station.path())), Error);
    writeString(params, keys::MainDBLinkFile, QStringLiteral("D:\\RezoriUS\\none.udl"));
    EXPECT_THROW(Tdm(params, paths, programDirectory(station.path())), Error);
}

}  // namespace
}  // namespace rezori
