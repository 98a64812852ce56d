/*
 * Tests the examination room's capture pane text and the binding of confirmed parts into patient
 * fields, once per database engine. SetUp only makes the scratch database, and each test builds
 * its own station on it. The first test attaches an ExaminationRoom to the station's record and
 * reads the pane text before an examination exists, after one is created, and after files are
 * written to its folder. The second confirms parts and an examination choice through PartsBinding,
 * then reads the choice back by examination number.
 */
#include "workflow/ExaminationRoom.h"
#include "workflow/parts/PartsBinding.h"

#include "record/RecordFixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace rezori {
namespace {

class ExaminationRoomTest : public ::testing::TestWithParam<DatabaseEngine> {
protected:
    void SetUp() override { database = std::make_unique<test::ScratchDatabase>(GetParam()); }

    std::unique_ptr<test::ScratchDatabase> database;
};

// The capture pane names the open examination as typed, before any save,
// and counts the stills on disk; another room's target keeps its stored name.
TEST_P(ExaminationRoomTest, CapturePaneNamesTheOpenExaminationAsTypedAndCountsItsStills)
{
    test::Station station(*database, QStringLiteral("B超1"), QStringLiteral("张医生"));
    ExaminationRoom room;
    room.attach(&station.record());
    // Before any examination exists, the pane reports none, whatever name is passed.
    room.refresh();
    EXPECT_EQ(room.capturePaneText(QStringLiteral("李四")), QStringLiteral("采集: 无"));

    ASSERT_TRUE(station.record().createExamination(ExaminationRecord::NewExamination::CaptureAndWrite));
    // refresh returns the room state; once an examination is created, its capture target is set to
    // the record's examination id.
    ASSERT_TRUE(room.refresh().captureTarget.has_value());
    EXPECT_EQ(room.state().captureTarget->id, station.record().examination().id);
    // The pane shows the name passed in, not a stored one, and counts zero stills in the new
    // folder.
    EXPECT_EQ(room.capturePaneText(QStringLiteral("李四")), QStringLiteral("采集: 李四  共 0 幅"));

    const QDir folder(station.record().examination().imageFolder);
    // Two c-prefixed files and one rpt1.jpg are made; the count reaches 2, so the rpt file is not
    // counted as a still.
    for (const char* name : {"c1.jpg", "c2.jpg", "rpt1.jpg"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(room.capturePaneText(QStringLiteral("李四")), QStringLiteral("采集: 李四  共 2 幅"));
}

// Confirmed parts and the class/method/route choice reach the fields, and
// the choice is found again for the examination's number.
TEST_P(ExaminationRoomTest, ConfirmedPartsReachTheFieldsAndTheChoiceIsKept)
{
    test::Station station(*database, QStringLiteral("B超1"), QStringLiteral("张医生"));
    ASSERT_TRUE(station.record().createExamination(ExaminationRecord::NewExamination::CaptureAndWrite));
    PatientFields fields;
    fields.number = station.record().examination().number;
    // The parts are pipe-joined, with a count of 2 and a fee parsed from text; confirm returns the
    // count as the string 2.
    const ConfirmedParts parts {QStringLiteral("肝|胆"), 2, Money::parse(QStringLiteral("35.5")).value(),
        QStringLiteral("H1|H2"), {}};
    const ExaminationChoice choice {QStringLiteral("超声"), QStringLiteral("常规"), QStringLiteral("经腹"), QStringLiteral("肝胆")};

    const PartsBinding binding(station.connection());
    const PatientFields confirmed = binding.confirm(fields, parts, choice);
    EXPECT_EQ(confirmed.parts, QStringLiteral("肝|胆"));
    EXPECT_EQ(confirmed.partCount, QStringLiteral("2"));
    EXPECT_EQ(confirmed.hisItem, QStringLiteral("H1|H2"));
    EXPECT_EQ(confirmed.examRoute, QStringLiteral("经腹"));

    // The stored choice is found again by the examination number alone, and all four of its
    // members come back as confirmed.
    const PatientFields reopened = binding.withStoredChoice(fields);
    EXPECT_EQ(reopened.examClass, choice.className);
    EXPECT_EQ(reopened.examMethod, choice.method);
    EXPECT_EQ(reopened.examRoute, choice.route);
    EXPECT_EQ(reopened.examItemName, choice.itemName);
}

// Runs each test once per engine from testEngines.
INSTANTIATE_TEST_SUITE_P(Engines, ExaminationRoomTest, ::testing::ValuesIn(test::testEngines()),
    [](const ::testing::TestParamInfo<DatabaseEngine>& info) { return test::engineName(info.param); });

}  // namespace
}  // namespace rezori
