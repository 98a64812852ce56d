/*
 * Runs PatientChoices on each test engine, against a scratch database holding the main and
 * template tables. Rows are inserted through bound placeholders. The tests then compare the lists
 * read back: departments once each without null or blank names, the doctors of one department, and
 * user names once each. They also compare the device, auxiliary and clinical diagnosis
 * dictionaries, the last of which needs a template connection as the second constructor argument.
 */
#include "record/PatientChoices.h"
#include "../core/database/TestDatabases.h"
#include "core/database/Statement.h"
#include "core/database/schema/SchemaBuilder.h"

#include <gtest/gtest.h>

namespace rezori {
namespace {

// A scratch database holding the main and the template tables, as a
// station's single SQLite file or one PostgreSQL database can.
class PatientChoicesTest : public ::testing::TestWithParam<DatabaseEngine> {
protected:
    void SetUp() override
    {
        // Each parameterised run gets a fresh scratch database, so rows never leak between tests.
        scratch = std::make_unique<test::ScratchDatabase>(GetParam());
        connection = scratch->connect();
        test::createProgramTables(*connection, {schema::Database::Main, schema::Database::Template});
    }

    // Values bind to :v0, :v1, … in list order, so the SQL must name its placeholders in that
    // sequence.
    void insert(const QString& sql, const QVariantList& values)
    {
        Statement statement(*connection, sql);
        for (int i = 0; i < values.size(); ++i)
            statement.bind(QStringLiteral(":v%1").arg(i), values[i]);
        statement.exec();
    }

    void addRequestingDoctor(const QVariant& department, const QVariant& doctor)
    {
        insert(QStringLiteral("insert into shenqingdoc (科室名称, 姓名) values (:v0, :v1)"), {department, doctor});
    }

    // Sorting both sides makes a comparison independent of the order the query returns.
    static QStringList sorted(QStringList list)
    {
        list.sort();
        return list;
    }

    std::unique_ptr<test::ScratchDatabase> scratch;
    std::unique_ptr<Connection> connection;
};

TEST_P(PatientChoicesTest, DepartmentsOnceEachAndDoctorsOfTheBoundDepartment)
{
    addRequestingDoctor(QStringLiteral("内科"), QStringLiteral("张三"));
    addRequestingDoctor(QStringLiteral("外科"), QStringLiteral("王五"));
    addRequestingDoctor(QStringLiteral("内科"), QStringLiteral("李四"));
    // A repeated department and doctor pair; 张三 must still appear once for 内科.
    addRequestingDoctor(QStringLiteral("内科"), QStringLiteral("张三"));
    // The apostrophe checks that the department travels as a bound value; the quoted text on the
    // later lookup must match nothing.
    addRequestingDoctor(QStringLiteral("O'Neil 科"), QStringLiteral("赵六"));
    // A null department and a whitespace-only one must not show among the departments.
    addRequestingDoctor(QVariant(QMetaType(QMetaType::QString)), QStringLiteral("钱七"));
    addRequestingDoctor(QStringLiteral("  "), QStringLiteral("孙八"));

    const PatientChoices choices(*connection, nullptr);
    EXPECT_EQ(sorted(choices.departments()),
        sorted({QStringLiteral("内科"), QStringLiteral("外科"), QStringLiteral("O'Neil 科")}));
    EXPECT_EQ(sorted(choices.doctorsOfDepartment(QStringLiteral("内科"))),
        sorted({QStringLiteral("张三"), QStringLiteral("李四")}));
    EXPECT_EQ(choices.doctorsOfDepartment(QStringLiteral("O'Neil 科")), QStringList {QStringLiteral("赵六")});
    EXPECT_TRUE(choices.doctorsOfDepartment(QStringLiteral("内科' or '1'='1")).isEmpty());
    EXPECT_TRUE(choices.doctorsOfDepartment(QStringLiteral("儿科")).isEmpty());
}

TEST_P(PatientChoicesTest, UsersAndDictionariesInTheirOrder)
{
    // 王医生 appears twice with different passwords, yet the list holds the name once and never the
    // password text.
    const char* users[][2] = {{"王医生", "secret-hash-1"}, {"李医生", "secret-hash-2"}, {"王医生", "x"}};
    int number = 1;
    for (const auto& user : users) {
        insert(QStringLiteral("insert into csdoctor (工号, 姓名, 密码) values (:v0, :v1, :v2)"),
            {number++, QString::fromUtf8(user[0]), QString::fromUtf8(user[1])});
    }
    for (const char* device : {"GE Voluson E8", "Philips EPIQ 7"})
        insert(QStringLiteral("insert into 设备型号 (设备型号) values (:v0)"), {QString::fromUtf8(device)});
    insert(QStringLiteral("insert into 辅助诊断 (辅助诊断) values (:v0)"), {QStringLiteral("彩色多普勒")});
    for (const char* diagnosis : {"胆囊炎", "脂肪肝", "胆囊炎"})
        insert(QStringLiteral("insert into 临床诊断 (临床诊断) values (:v0)"), {QString::fromUtf8(diagnosis)});

    // The scratch database holds both table sets, so the same connection also serves as the
    // template connection.
    const PatientChoices choices(*connection, connection.get());
    EXPECT_EQ(choices.users(), (QStringList {QStringLiteral("王医生"), QStringLiteral("李医生")}));
    EXPECT_EQ(
        choices.deviceModels(), (QStringList {QStringLiteral("GE Voluson E8"), QStringLiteral("Philips EPIQ 7")}));
    EXPECT_EQ(choices.auxiliaryDiagnoses(), QStringList {QStringLiteral("彩色多普勒")});
    EXPECT_EQ(choices.clinicalDiagnoses(), (QStringList {QStringLiteral("胆囊炎"), QStringLiteral("脂肪肝")}));

    // Without a template database there is no clinical-diagnosis dictionary.
    EXPECT_TRUE(PatientChoices(*connection, nullptr).clinicalDiagnoses().isEmpty());
}

// One instantiation per engine from testEngines, each run named after its engine.
INSTANTIATE_TEST_SUITE_P(Engines, PatientChoicesTest, ::testing::ValuesIn(test::testEngines()),
    [](const ::testing::TestParamInfo<DatabaseEngine>& info) { return test::engineName(info.param); });

}  // namespace
}  // namespace rezori
