/*
 * Tests BackgroundList, which reads background rows from the 当日队列表 queue table, once for each
 * database engine from test::testEngines. Rows are written straight into the table as another
 * station would write them. Each row's folder under the station's image root is filled with
 * stills, so image counts, capture folders and refusals are checked against real files. A test
 * sets the room and then opens the list with setOpen(true) before reading rows; an empty room
 * stands for all stations. The cases cover filtering by day and room, counting and capturing,
 * refused folders, quick creation, deleting rows, loading into an examination and a column too
 * narrow for a folder path.
 */
#include "workflow/capture/BackgroundList.h"
#include "capture/background/BackgroundKeys.h"
#include "capture/strip/StripAndSlots.h"
#include "core/config/CoreKeys.h"
#include "core/database/Statement.h"
#include "workflow/ExaminationRoom.h"
#include "workflow/capture/ExaminationIntake.h"

#include "record/RecordFixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace rezori {
namespace {

namespace m = background_list_messages;

// One station with its background list over the queue table.
class BackgroundListTest : public ::testing::TestWithParam<DatabaseEngine> {
protected:
    void SetUp() override
    {
        // Each engine gets its own scratch database, taken from the test parameter.
        database = std::make_unique<test::ScratchDatabase>(GetParam());
        station = std::make_unique<test::Station>(*database, QStringLiteral("B超1"), QStringLiteral("张医生"));
        room.attach(&station->record());
        list = std::make_unique<BackgroundList>(station->params(), room);
    }

    // A row as the triage side or another station wrote it; its folder below
    // the station's image root is made with `captures` stills.
    QString addRow(const QString& number, int daysAgo, const QString& roomName, const QString& state = QStringLiteral("已检查"),
        int captures = 0)
    {
        // The table stores the folder relative to the image root with backslashes, while the
        // folder on disk is made with forward slashes under the station folder.
        const QString stored = QStringLiteral("images\\houTaiCap\\") + number;
        const QString local = QDir(station->folder()).filePath(QStringLiteral("images/houTaiCap/") + number);
        QDir().mkpath(local);
        for (int i = 0; i < captures; ++i)
            QImage(8, 8, QImage::Format_RGB32).save(QDir(local).filePath(QStringLiteral("c%1.jpg").arg(i)));
        // 已采图像 starts at 0, so any count the list shows comes from the files. 检查时间 is the start of
        // the day daysAgo days before today.
        Statement(station->connection(),
            QStringLiteral("insert into 当日队列表 (超声号, 排号状态, 图像路径, 已采图像, 检查时间, WorkRoomName)"
                           " values (:n, :s, :f, 0, :d, :r)"))
            .bind(QStringLiteral(":n"), number)
            .bind(QStringLiteral(":s"), state)
            .bind(QStringLiteral(":f"), stored)
            .bindDateTime(QStringLiteral(":d"), QDate::currentDate().addDays(-daysAgo).startOfDay())
            .bind(QStringLiteral(":r"), roomName)
            .exec();
        return local;
    }

    QStringList numbers() const
    {
        QStringList result;
        for (const BackgroundListRow& row : list->rows())
            result << row.number;
        return result;
    }

    int storedCount(const QString& number) const
    {
        Statement query(station->connection(), QStringLiteral("select 已采图像 from 当日队列表 where 超声号 = :n"));
        query.bind(QStringLiteral(":n"), number).exec();
        // Returns -1 when no row has that number.
        return query.next() ? query.value(0).toInt() : -1;
    }

    std::unique_ptr<test::ScratchDatabase> database;
    std::unique_ptr<test::Station> station;
    ExaminationRoom room;
    std::unique_ptr<BackgroundList> list;
};

TEST_P(BackgroundListTest, DaysAndRoomsChooseTheRows)
{
    addRow(QStringLiteral("100001"), 0, QStringLiteral("B超1"));
    addRow(QStringLiteral("100002"), 0, QStringLiteral("B超2"));
    addRow(QStringLiteral("100003"), 1, QStringLiteral("B超1"));
    addRow(QStringLiteral("100004"), 2, QStringLiteral("B超1"));
    addRow(QStringLiteral("100005"), 3, QStringLiteral("B超1"));
    list->setRoom(QStringLiteral("B超1"));
    list->setOpen(true);

    struct Case {
        BackgroundDay day;
        QString room;
        QStringList expected;
    };
    // 100005 is three days old, so no case lists it.
    const Case cases[] = {
        {BackgroundDay::Today, QStringLiteral("B超1"), {QStringLiteral("100001")}},
        {BackgroundDay::Today, QString(), {QStringLiteral("100002"), QStringLiteral("100001")}},  // 所有站点, newest first
        {BackgroundDay::Yesterday, QStringLiteral("B超1"), {QStringLiteral("100003")}},
        {BackgroundDay::DayBefore, QStringLiteral("B超1"), {QStringLiteral("100004")}},  // 前天 is today − 2
    };
    for (const Case& c : cases) {
        // In every case the room is set before the day, and both are replaced by the next case.
        list->setRoom(c.room);
        list->setDay(c.day);
        EXPECT_EQ(numbers(), c.expected) << int(c.day) << c.room.toStdString();
    }
}

TEST_P(BackgroundListTest, ChoosingCountsAndACaptureAddsOne)
{
    const QString folder = addRow(QStringLiteral("100001"), 0, QStringLiteral("B超1"), QStringLiteral("已检查"), 3);
    list->setRoom(QStringLiteral("B超1"));
    list->setOpen(true);
    // Opening the list chooses the row. Its count of 3 comes from the folder and is written back
    // to the table, where it was 0.
    ASSERT_TRUE(list->chosen());
    EXPECT_EQ(list->chosen()->imageCount, 3);
    EXPECT_EQ(storedCount(QStringLiteral("100001")), 3);
    EXPECT_TRUE(list->canCapture());
    EXPECT_TRUE(list->captureFolder().refusal.isEmpty());

    // Saves a fourth still into the chosen row's folder, which is the row's folder path after
    // cleaning.
    QImage(8, 8, QImage::Format_RGB32).save(QDir(list->captureFolder().folder).filePath(QStringLiteral("c9.jpg")));
    EXPECT_EQ(list->captureFolder().folder, QDir::cleanPath(folder));
    // After captured(), both the chosen row and the table show 4: the 3 stills from addRow plus
    // c9.jpg.
    list->captured();
    EXPECT_EQ(list->chosen()->imageCount, 4);
    EXPECT_EQ(storedCount(QStringLiteral("100001")), 4);
}

// A row whose folder is full, missing or not the station's is refused.
TEST_P(BackgroundListTest, CapturesIntoAnUnusableFolderAreRefused)
{
    // With a capacity of 2, a row holding 2 stills counts as full.
    writeInteger(station->params(), keys::StripCapacity, 2);
    list->setRoom(QString());
    list->setOpen(true);
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* refusal;
    };
    // Cases run in order and their rows stay in the table, so each refresh also lists the rows of
    // earlier cases.
    const Case cases[] = {
        {"full", [this] { addRow(QStringLiteral("200001"), 0, QStringLiteral("B超1"), QStringLiteral("已检查"), 2); },
            m::kFull},
        {"missing", [this] { QDir(addRow(QStringLiteral("200002"), 0, QStringLiteral("B超1"))).removeRecursively(); },
            m::kFolderMissing},
        {"outside the image roots",
            [this] {
                // Inserted without a state and with /etc as its folder, a path outside the
                // station's image roots.
                Statement(station->connection(),
                    QStringLiteral("insert into 当日队列表 (超声号, 图像路径, 已采图像, 检查时间, WorkRoomName)"
                                   " values ('200003', '/etc', 0, :d, 'B超1')"))
                    .bindDateTime(QStringLiteral(":d"), QDate::currentDate().startOfDay())
                    .exec();
            },
            m::kFolderOutside},
    };
    for (const Case& c : cases) {
        c.arrange();
        // Reloads the rows after each arrange step, before captureFolder judges them.
        list->refresh();
        const BackgroundList::CaptureFolder folder = list->captureFolder();
        // A refused folder comes back empty, with a refusal that starts with the expected message.
        EXPECT_TRUE(folder.folder.isEmpty()) << c.what;
        EXPECT_TRUE(folder.refusal.startsWith(QString::fromUtf8(c.refusal))) << c.what;
    }
}

TEST_P(BackgroundListTest, QuickNewMakesAFolderAndARowBelowTheImageRoot)
{
    list->setRoom(QStringLiteral("B超1"));
    list->setOpen(true);
    // An empty return means success, and the new row becomes the chosen one.
    EXPECT_TRUE(list->quickNew().isEmpty());
    ASSERT_EQ(list->rows().size(), 1);
    const BackgroundListRow row = *list->chosen();
    EXPECT_TRUE(row.folder.startsWith(QStringLiteral("images\\houTaiCap\\"))) << row.folder.toStdString();
    EXPECT_EQ(row.state, QStringLiteral("已检查"));
    EXPECT_EQ(row.room, QStringLiteral("B超1"));
    // The generated number has 6 characters.
    EXPECT_EQ(row.number.size(), 6);
    EXPECT_TRUE(list->captureFolder().refusal.isEmpty());
    EXPECT_TRUE(QDir(list->captureFolder().folder).exists());
}

TEST_P(BackgroundListTest, DeletingRowsKeepsFoldersAndShowsTodaysExaminedRows)
{
    const QString kept = addRow(QStringLiteral("300001"), 0, QStringLiteral("B超1"));
    addRow(QStringLiteral("300002"), 0, QStringLiteral("B超2"));
    addRow(QStringLiteral("300003"), 0, QStringLiteral("B超2"), QStringLiteral("候诊"));
    list->setRoom(QStringLiteral("B超1"));
    list->setOpen(true);
    // With the room set to B超1, clearListed removes 300001, yet its folder stays on disk. The list
    // then shows today's examined rows from any room, which leaves out the waiting 300003.
    EXPECT_TRUE(list->clearListed().isEmpty());
    EXPECT_EQ(numbers(), QStringList {QStringLiteral("300002")});
    EXPECT_TRUE(QDir(kept).exists());
    // Removing the chosen row, 300002, empties the list.
    EXPECT_TRUE(list->removeChosen().isEmpty());
    EXPECT_TRUE(numbers().isEmpty());
}

TEST_P(BackgroundListTest, LoadingTakesTheChosenOrTheEarliestRow)
{
    addRow(QStringLiteral("400001"), 0, QStringLiteral("B超1"), QStringLiteral("已检查"), 1);
    addRow(QStringLiteral("400002"), 0, QStringLiteral("B超1"), QStringLiteral("已检查"), 2);
    ASSERT_TRUE(station->record().createExamination(ExaminationRecord::NewExamination::CaptureAndWrite));
    StripAndSlots content(station->params());
    content.load(station->record().examination().imageFolder);
    ExaminationIntake intake(room, content);
    list->setRoom(QStringLiteral("B超1"));
    list->setOpen(true);
    // Of the two rows, the chosen one is 400002, the one added later.
    ASSERT_EQ(list->chosen()->number, QStringLiteral("400002"));

    writeBool(station->params(), keys::LoadEarliestRow, true);
    // The earliest row, 400001, has one still, so the strip holds 1.
    EXPECT_TRUE(list->loadIntoExamination(intake).isEmpty());
    EXPECT_EQ(content.stripImageCount(), 1);
    writeBool(station->params(), keys::LoadEarliestRow, false);
    // The chosen row, 400002, has two stills, which are loaded on top of the first: 1 + 2 = 3.
    EXPECT_TRUE(list->loadIntoExamination(intake).isEmpty());
    EXPECT_EQ(content.stripImageCount(), 3);
}

// A Windows site's database keeps 图像路径 at 50 characters: a longer folder
// is refused with a message, never cut.
TEST_P(BackgroundListTest, AnOldNarrowFolderColumnSaysSoInsteadOfCutting)
{
    if (GetParam() != DatabaseEngine::PostgreSql)
        GTEST_SKIP() << "SQLite keeps text whatever its declared length";
    // Narrows the column to 50 characters, as the comment above describes.
    Statement::run(station->connection(), QStringLiteral("alter table 当日队列表 alter column 图像路径 type varchar(50)"));
    // The long root makes any new row's folder path longer than 50 characters.
    station->savePath().localImageRoot = QStringLiteral("images\\a-rather-long-folder-name-for-the-image-root");
    list->setOpen(true);
    // quickNew returns the too-long message, and no row is added.
    EXPECT_TRUE(list->quickNew().startsWith(QString::fromUtf8(m::kPathTooLong)));
    EXPECT_TRUE(list->rows().isEmpty());
}

// Names each instance after its engine.
INSTANTIATE_TEST_SUITE_P(Engines, BackgroundListTest, ::testing::ValuesIn(test::testEngines()),
    [](const auto& info) { return test::engineName(info.param); });

}  // namespace
}  // namespace rezori
