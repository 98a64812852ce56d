/*
 * Tests, run once for each database engine, covering two paths: taking over a registration into a
 * saved examination, and inserting new examinations in each new-examination mode. Each test gets a
 * fresh scratch database and a station built on it. The fixture's registration() inserts one
 * registration row through RegistrationTable and returns it as read back, which is the record
 * takeOver consumes. state() then reads that row's JCState. The tests act through the station's
 * record, view and paths and check what was stored by loading patient rows through PatientTable.
 */
#include "workflow/registration/RegistrationTakeOver.h"
#include "workflow/registration/NewExaminationModes.h"

#include "core/database/Statement.h"
#include "record/PatientTable.h"
#include "registration/RegistrationTable.h"

#include "record/RecordFixture.h"

#include <QDir>
#include <gtest/gtest.h>

namespace rezori {
namespace {

// Parameterised on DatabaseEngine, so every test below runs against each engine that
// test::testEngines() lists.
class RegistrationTakeOverTest : public ::testing::TestWithParam<DatabaseEngine> {
protected:
    void SetUp() override
    {
        // The database is created first because the station is built on a reference to it.
        database = std::make_unique<test::ScratchDatabase>(GetParam());
        station = std::make_unique<test::Station>(*database, QStringLiteral("B超1"), QStringLiteral("张医生"));
    }

    // A registration with a value in every column the take-over copies.
    QSqlRecord registration(const QString& scanned)
    {
        // Every copied column gets a distinct value, so the field-by-field check fails on any
        // column left out. SqdScaned comes from the caller, so a test can pass a null string or
        // "1".
        RegistrationValues values {{QStringLiteral("Accnu"), QStringLiteral("ACC-1")},
            {QStringLiteral("brxm"), QStringLiteral("张三")}, {QStringLiteral("sex"), QStringLiteral("男")},
            {QStringLiteral("Age"), QStringLiteral("3")}, {QStringLiteral("AgeUnit"), QStringLiteral("月")},
            {QStringLiteral("SQ_Item"), QStringLiteral("腹部彩超")},
            {QStringLiteral("SQ_itemDM"), QStringLiteral("H01")}, {QStringLiteral("PatientID"), QStringLiteral("P9")},
            {QStringLiteral("BingQu"), QStringLiteral("三病区")}, {QStringLiteral("Bed_Hao"), QStringLiteral("12")},
            {QStringLiteral("idcardno"), QStringLiteral("110101")},
            {QStringLiteral("sq_keshi"), QStringLiteral("儿科")},
            {QStringLiteral("sq_doctor"), QStringLiteral("李医生")}, {QStringLiteral("Lczd"), QStringLiteral("腹痛")},
            {QStringLiteral("Phone"), QStringLiteral("1380000")},
            {QStringLiteral("Address"), QStringLiteral("某路1号")}, {QStringLiteral("ybkh"), QStringLiteral("YB7")},
            {QStringLiteral("PatientFrom"), QStringLiteral("住院")},
            {QStringLiteral("FullHisNo"), QStringLiteral("HIS5")}, {QStringLiteral("SqdScaned"), scanned}};
        const RegistrationTable table(station->connection());
        // add returns the new row's id. The record is then read back through byId, so takeOver
        // sees the row as stored, not a hand-built record.
        const qint64 id = table.add(values, QDateTime::currentDateTime());
        return table.byId({id}).first();
    }

    int state() const
    {
        // The accession 'ACC-1' is the one registration() always writes, so this reads the state
        // of the row the test inserted.
        Statement query(station->connection(), QStringLiteral("select JCState from DengJi where Accnu = 'ACC-1'"));
        query.exec();
        // Returns -1 when no row matches, which keeps a missing row apart from state 0.
        return query.next() ? query.value(0).toInt() : -1;
    }

    std::unique_ptr<test::ScratchDatabase> database;
    std::unique_ptr<test::Station> station;
};

TEST_P(RegistrationTakeOverTest, CopiesEveryFieldSavesAndMarksTheRegistrationExamined)
{
    RegistrationTakeOver takeOver(station->record(), station->view(), station->paths());
    // A null QString() makes SqdScaned null, which the last checks depend on.
    const TakeOverResult result = takeOver.takeOver(registration(QString()));
    ASSERT_EQ(result.outcome, TakeOverResult::Outcome::Done) << result.message.toStdString();
    EXPECT_EQ(result.requestForm, std::nullopt);
    // 2 is the JCState the take-over leaves; a refused take-over leaves 0.
    EXPECT_EQ(state(), 2);

    // The row is loaded by the id the record now holds, so finding it also shows the saved
    // examination became the open one.
    const auto row = PatientTable(station->connection()).loadById(station->record().examination().id);
    ASSERT_TRUE(row);
    // Pairs of patient column and expected value. Accnu lands in fuzhuzhenduan and SQ_itemDM in
    // HisItemId, while SQ_Item reaches the view's exam item name instead of a listed column.
    const std::pair<const char*, const char*> stored[] = {{"name", "张三"}, {"sex", "男"}, {"age", "3"},
        {"ageunit", "月"}, {"Ris_PatientId", "P9"}, {"BingQu", "三病区"}, {"bednum", "12"}, {"idCard", "110101"},
        {"songjianpart", "儿科"}, {"shenqingdoc", "李医生"}, {"linchuanzhenduan", "腹痛"}, {"telnum", "1380000"},
        {"dizhi", "某路1号"}, {"shebalhao", "YB7"}, {"patientsource", "住院"}, {"PatientHISnum", "HIS5"},
        {"fuzhuzhenduan", "ACC-1"}, {"HisItemId", "H01"}};
    for (const auto& [column, value] : stored)
        EXPECT_EQ(row->value(QString::fromLatin1(column)).toString(), QString::fromUtf8(value)) << column;
    EXPECT_EQ(station->view().shown.examItemName, QStringLiteral("腹部彩超"));
    // A null SqdScaned is stored as not scanned.
    EXPECT_FALSE(row->isNull(QStringLiteral("SQDScaned")));
    EXPECT_FALSE(row->value(QStringLiteral("SQDScaned")).toBool());
}

// Without the right to create examinations nothing moves: the open
// examination keeps its values and the registration its state.
TEST_P(RegistrationTakeOverTest, NoNewExaminationChangesNothing)
{
    // An examination is opened first, so the test can check that a refused take-over leaves it in
    // place.
    ASSERT_TRUE(station->record().createExamination(ExaminationRecord::NewExamination::CaptureAndWrite));
    const int openId = station->record().examination().id;
    // A typed name is pushed into the view so that any overwrite by the take-over would show.
    PatientFields typed = station->view().fields();
    typed.name = QStringLiteral("王五");
    station->view().showFields(typed);
    // Clearing B_DengJi removes the right the take-over needs to create an examination.
    station->login().B_DengJi = false;

    RegistrationTakeOver takeOver(station->record(), station->view(), station->paths());
    EXPECT_EQ(takeOver.takeOver(registration(QStringLiteral("1"))).outcome, TakeOverResult::Outcome::NotCreated);
    EXPECT_EQ(station->record().examination().id, openId);
    EXPECT_EQ(station->view().shown.name, QStringLiteral("王五"));
    // 0 is the state the fresh registration is read back with, so the row was not marked.
    EXPECT_EQ(state(), 0);
}

TEST_P(RegistrationTakeOverTest, ListedModesInsertARowWithItsFolderAndKeepTheReportTarget)
{
    // The open examination's id must stay both the write target and the current examination in
    // each mode.
    ASSERT_TRUE(station->record().createExamination(ExaminationRecord::NewExamination::CaptureAndWrite));
    const int openId = station->record().examination().id;
    const TypedPatient patient {
        QStringLiteral("小宝"), QStringLiteral("男"), QStringLiteral("3"), QStringLiteral("月")};
    // Both modes are expected to insert a separate row and return to the today list.
    for (const NewExaminationMode mode : {NewExaminationMode::CaptureOnly, NewExaminationMode::RecordOnly}) {
        ASSERT_TRUE(createNewExamination(station->record(), station->view(), mode, patient));
        EXPECT_EQ(pageAfter(mode), PageAfterNew::TodayList);
        // loadNewest picks the row just inserted; its id differing from openId shows it is a new
        // row.
        const auto row = PatientTable(station->connection()).loadNewest();
        ASSERT_TRUE(row);
        EXPECT_NE(row->value(QStringLiteral("id")).toInt(), openId);
        EXPECT_EQ(row->value(QStringLiteral("name")).toString(), QStringLiteral("小宝"));
        EXPECT_EQ(row->value(QStringLiteral("ageunit")).toString(), QStringLiteral("月"));
        // New rows start with no money and unlocked, and take the station's room and doctor.
        EXPECT_EQ(row->value(QStringLiteral("money")).toDouble(), 0.0);
        EXPECT_FALSE(row->value(QStringLiteral("lock")).toBool());
        EXPECT_EQ(row->value(QStringLiteral("LastEditRoom")).toString(), QStringLiteral("B超1"));
        EXPECT_EQ(row->value(QStringLiteral("jianchadoc")).toString(), QStringLiteral("张医生"));
        // imagepath is stored with backslashes. It is converted to forward slashes and joined
        // under the station folder's images/ to check that the folder was created.
        const QString folder = QDir(station->folder())
                                   .filePath(QStringLiteral("images/")
                                       + row->value(QStringLiteral("imagepath"))
                                             .toString()
                                             .replace(QLatin1Char('\\'), QLatin1Char('/')));
        EXPECT_TRUE(QDir(folder).exists()) << folder.toStdString();
        EXPECT_EQ(station->record().writeTarget()->id, openId);
        EXPECT_EQ(station->record().examination().id, openId);
        // Only CaptureOnly moves the capture target to the new row; RecordOnly leaves it
        // elsewhere.
        if (mode == NewExaminationMode::CaptureOnly)
            EXPECT_EQ(station->record().captureTarget()->id, row->value(QStringLiteral("id")).toInt());
        else
            EXPECT_NE(station->record().captureTarget()->id, row->value(QStringLiteral("id")).toInt());
    }

    // The same rights as the commands.
    station->login().B_DengJi = false;
    // With B_DengJi cleared, createNewExamination returns false for RecordOnly.
    EXPECT_FALSE(createNewExamination(station->record(), station->view(), NewExaminationMode::RecordOnly, patient));
}

TEST_P(RegistrationTakeOverTest, OpenedModesSaveTheTypedPatient)
{
    const TypedPatient patient {
        QStringLiteral("李四"), QStringLiteral("女"), QStringLiteral("30"), QStringLiteral("岁")};
    // WriteOnly saves the typed patient and makes it both the current examination and the write
    // target.
    ASSERT_TRUE(createNewExamination(station->record(), station->view(), NewExaminationMode::WriteOnly, patient));
    const auto row = PatientTable(station->connection()).loadById(station->record().examination().id);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value(QStringLiteral("name")).toString(), QStringLiteral("李四"));
    EXPECT_EQ(row->value(QStringLiteral("age")).toString(), QStringLiteral("30"));
    EXPECT_EQ(station->record().writeTarget()->id, station->record().examination().id);
    EXPECT_EQ(pageAfter(NewExaminationMode::WriteOnly), PageAfterNew::Findings);
}

// Each instantiation is named after its engine via test::engineName.
INSTANTIATE_TEST_SUITE_P(Engines, RegistrationTakeOverTest, ::testing::ValuesIn(test::testEngines()),
    [](const auto& info) { return test::engineName(info.param); });

}  // namespace
}  // namespace rezori
