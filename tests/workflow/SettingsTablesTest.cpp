/*
 * Tests the settings-table helpers against a scratch database, once for each database engine:
 * requesting doctors grouped by department, the dictionary tables, patient sources kept in one
 * named parameter, and station rooms with image servers. Each parameterized test gets a fresh
 * database with both the main and the template tables, so no rows carry over between tests. Adding
 * or changing entries returns a message string, and an empty string means success. The static
 * room-allowing string helper is tested without any database.
 */
#include "workflow/settings/DictionaryTable.h"
#include "workflow/settings/PatientSources.h"
#include "workflow/settings/RequestingDoctors.h"
#include "workflow/settings/StationRooms.h"

#include "../core/database/TestDatabases.h"
#include "core/database/NamedParameters.h"
#include "core/database/Statement.h"
#include "core/database/schema/SchemaBuilder.h"

#include <gtest/gtest.h>

namespace rezori::settings {
namespace {

// One scratch database with the main and the template tables.
class SettingsTablesTest : public ::testing::TestWithParam<DatabaseEngine> {
protected:
    void SetUp() override
    {
        scratch = std::make_unique<test::ScratchDatabase>(GetParam());
        connection = scratch->connect();
        // The tables have to exist before any test body runs, because the helpers query them
        // directly and do not create them.
        test::createProgramTables(*connection, {schema::Database::Main, schema::Database::Template});
    }

    std::unique_ptr<test::ScratchDatabase> scratch;
    // Declared after scratch, so it is destroyed first and the connection closes before the
    // scratch database is torn down.
    std::unique_ptr<Connection> connection;
};

TEST_P(SettingsTablesTest, DepartmentsAndDoctorsAreAddedCheckedAndRemoved)
{
    const RequestingDoctors doctors(*connection);
    EXPECT_EQ(doctors.addDepartment(QString(), QStringLiteral("王")), QStringLiteral("科室名称为空,请输入科室名称"));
    EXPECT_EQ(doctors.addDepartment(QStringLiteral("内科"), QString()),
        QStringLiteral("申请医生姓名为空,新增加的科室名称至少要有一位申请请医生!"));
    EXPECT_EQ(doctors.addDoctor(QStringLiteral("内科"), QString()), QStringLiteral("请输入申请医生姓名"));
    EXPECT_EQ(doctors.addDoctor(QString(), QStringLiteral("王")), QStringLiteral("请选择所属科室!"));
    // The four rejected calls leave no rows behind.
    EXPECT_TRUE(doctors.departments().isEmpty());

    EXPECT_TRUE(doctors.addDepartment(QStringLiteral("内科"), QStringLiteral("王医生")).isEmpty());
    EXPECT_TRUE(doctors.addDoctor(QStringLiteral("内科"), QStringLiteral("李医生")).isEmpty());
    EXPECT_TRUE(doctors.addDepartment(QStringLiteral("外科"), QStringLiteral("王医生")).isEmpty());
    // The apostrophe checks that a quote in a name is stored exactly as given.
    EXPECT_TRUE(doctors.addDepartment(QStringLiteral("O'Brien 科"), QStringLiteral("张医生")).isEmpty());
    // Departments come back in insertion order, and 内科 appears only once even though it holds two
    // doctors.
    EXPECT_EQ(doctors.departments(),
        (QStringList {QStringLiteral("内科"), QStringLiteral("外科"), QStringLiteral("O'Brien 科")}));

    // The namesake in another department stays.
    doctors.removeDoctor(QStringLiteral("内科"), QStringLiteral("王医生"));
    EXPECT_EQ(doctors.doctors(QStringLiteral("内科")), QStringList {QStringLiteral("李医生")});
    EXPECT_EQ(doctors.doctors(QStringLiteral("外科")), QStringList {QStringLiteral("王医生")});

    // A department can be removed as a whole, not only doctor by doctor.
    doctors.removeDepartment(QStringLiteral("O'Brien 科"));
    EXPECT_EQ(doctors.departments(), (QStringList {QStringLiteral("内科"), QStringLiteral("外科")}));
}

TEST_P(SettingsTablesTest, DictionariesAddChangeAndRemoveRowsById)
{
    // Each kind runs the same checks against its own table, and SCOPED_TRACE names that table in
    // any failure message.
    for (auto kind : {DictionaryTable::Kind::ClinicalDiagnosis, DictionaryTable::Kind::AuxiliaryDiagnosis,
             DictionaryTable::Kind::DeviceModel}) {
        SCOPED_TRACE(DictionaryTable::tableName(kind).toStdString());
        const DictionaryTable table(*connection, kind);
        EXPECT_EQ(table.add(QString()), QStringLiteral("内容为空,请重新输入"));
        EXPECT_TRUE(table.add(QStringLiteral("甲")).isEmpty());
        // The quote and the SQL fragment must come back verbatim, and the check on rows[1] also
        // relies on rows being returned in insertion order.
        EXPECT_TRUE(table.add(QStringLiteral("乙'; drop table 设备型号; --")).isEmpty());
        QList<DictionaryTable::Row> rows = table.rows();
        ASSERT_EQ(rows.size(), 2);
        EXPECT_EQ(rows[1].text, QStringLiteral("乙'; drop table 设备型号; --"));

        EXPECT_EQ(table.change(rows[0].id, QString()), QStringLiteral("内容为空,请重新输入"));
        EXPECT_TRUE(table.change(rows[0].id, QStringLiteral("丙")).isEmpty());
        // Rows are changed and removed by their id, never by matching their text.
        table.remove(rows[1].id);
        rows = table.rows();
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].text, QStringLiteral("丙"));
    }
}

// Only "|" separates the sources; the stored text has nothing before or after.
TEST_P(SettingsTablesTest, PatientSourcesAreJoinedAndSplitAtTheBarOnly)
{
    const NamedParameters parameters(*connection);
    const PatientSources sources(parameters);
    EXPECT_TRUE(sources.read().isEmpty());
    // write returns the list as it was stored, and the parameter holds it joined by a bar.
    const QStringList stored = sources.write({QStringLiteral("门诊"), QStringLiteral("住院")});
    EXPECT_EQ(parameters.ReadNamedParam(QStringLiteral("病人来源")), QStringLiteral("门诊|住院"));
    EXPECT_EQ(stored, (QStringList {QStringLiteral("门诊"), QStringLiteral("住院")}));

    // The space inside 体检 中心 survives the round trip because only the bar splits the stored text.
    EXPECT_EQ(sources.write({QStringLiteral("体检 中心"), QStringLiteral("急诊")}),
        (QStringList {QStringLiteral("体检 中心"), QStringLiteral("急诊")}));
}

TEST_P(SettingsTablesTest, RoomsAndImageServersAreListedOnceWithoutBlanks)
{
    // The four inserts include a null name and a repeat of 超声一室, so rooms() must drop the blank
    // and list each name once, in first-seen order.
    for (const QString& room :
        {QStringLiteral("超声一室"), QString(), QStringLiteral("超声二室"), QStringLiteral("超声一室")})
        Statement(*connection, QStringLiteral("insert into WorkRoom (WorkRoomName) values (:room)"))
            .bind(QStringLiteral(":room"), room)
            .exec();
    Statement(*connection, QStringLiteral("insert into ServerImagePath (ServerName, ImagePath) values (:name, :path)"))
        .bind(QStringLiteral(":name"), QStringLiteral("CSServer1"))
        .bind(QStringLiteral(":path"), QStringLiteral("\\\\srv\\images"))
        .exec();
    const StationRooms rooms(*connection);
    EXPECT_EQ(rooms.rooms(), (QStringList {QStringLiteral("超声一室"), QStringLiteral("超声二室")}));
    EXPECT_EQ(rooms.imageServers(), QStringList {QStringLiteral("CSServer1")});
    EXPECT_EQ(rooms.imagePathOf(QStringLiteral("CSServer1")), QStringLiteral("\\\\srv\\images"));
    // A server name that is not in the table yields an empty path.
    EXPECT_TRUE(rooms.imagePathOf(QStringLiteral("nope")).isEmpty());
}

// Every parameterized test runs once for each engine in testEngines(), and engineName labels each
// run.
INSTANTIATE_TEST_SUITE_P(Engines, SettingsTablesTest, ::testing::ValuesIn(test::testEngines()),
    [](const auto& info) { return test::engineName(info.param); });

// "增加到允许" appends the room after a comma, again on every press.
TEST(AllowRoomTest, AppendsTheSelectedRoomEachTime)
{
    // With nothing allowed yet, the room is returned without a leading comma.
    EXPECT_EQ(StationRooms::allowRoom(QString(), QStringLiteral("一室")), QStringLiteral("一室"));
    const QString once = StationRooms::allowRoom(QStringLiteral("一室"), QStringLiteral("二室"));
    EXPECT_EQ(once, QStringLiteral("一室,二室"));
    // A room that is already listed is appended again, not skipped.
    EXPECT_EQ(StationRooms::allowRoom(once, QStringLiteral("二室")), QStringLiteral("一室,二室,二室"));
}

}  // namespace
}  // namespace rezori::settings
