/*
 * Tests case deletion, case opening, image transfer requests, and the export and printing of the
 * case list, once for each database engine the suite is instantiated with. The fixture makes a
 * scratch database and a station, then creates an images folder under the station folder that
 * holds a keep.txt file. addCase inserts an examination row and also adds it to the 当日队列表 list
 * table; it can optionally make the row's image folder with one capture in it. Each test calls an
 * action on the station's record, then checks rows, list entries and files through rowExists,
 * listRows and the image root.
 */
#include "workflow/archive/CaseDeletion.h"
#include "workflow/archive/CaseListOutput.h"
#include "workflow/archive/CaseOpening.h"
#include "workflow/archive/CaseTransfer.h"

#include "core/database/Statement.h"
#include "record/PatientTable.h"

#include "record/RecordFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace rezori {
namespace {

// Room given to the station and stored as WorkRoomName on every row addCase inserts; the opening
// test sets LastEditRoom to it to show that the station's own room is not refused.
const QString kRoom = QStringLiteral("超声一室");

// A station and found examinations of the archive, with their folders below
// the station's image root.
class CaseActionsTest : public ::testing::TestWithParam<DatabaseEngine> {
protected:
    void SetUp() override
    {
        // A new scratch database is made for each test, of the engine this instantiation runs on.
        database = std::make_unique<test::ScratchDatabase>(GetParam());
        station = std::make_unique<test::Station>(*database, kRoom, QStringLiteral("张医生"));
        imageRoot = QDir(station->folder()).filePath(QStringLiteral("images"));
        QDir().mkpath(imageRoot);
        // keep.txt sits directly in the image root; the deletion tests check that it survives,
        // which shows no deletion removed the root itself.
        touch(QDir(imageRoot).filePath(QStringLiteral("keep.txt")));
    }

    // Creates or truncates the file and writes one byte; a failed ASSERT_TRUE here returns from
    // this helper only, so the calling test carries on.
    static void touch(const QString& path)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }

    // A row whose image folder exists (with one capture) unless `withFolder` is false.
    int addCase(const QString& csid, const QString& imagePath, bool withFolder = true)
    {
        // Every row gets the same patient name, this station's room and the current time; only
        // csid and imagePath differ between cases.
        NewExaminationRow row;
        row.csid = csid;
        row.name = QStringLiteral("王小明");
        row.workRoomName = kRoom;
        row.imagePath = imagePath;
        row.examinationDate = QDateTime::currentDateTime();
        const int id = PatientTable(station->connection()).insert(row);
        if (withFolder && !imagePath.isEmpty()) {
            // Stored paths use backslashes, e.g. 2026\A01, and become 2026/A01 here so QDir makes
            // nested folders below the image root; the replace works on a copy, leaving imagePath
            // as stored.
            const QString folder = QDir(imageRoot).filePath(QString(imagePath).replace(QLatin1Char('\\'), QLatin1Char('/')));
            QDir().mkpath(folder);
            touch(QDir(folder).filePath(QStringLiteral("c1.jpg")));
        }
        // Every case also gets one entry in the day list keyed by its id, so listRows can show
        // whether deletion cleared it.
        Statement(station->connection(), QStringLiteral("insert into 当日队列表 (超声号, id) values (:csid, :id)"))
            .bind(QStringLiteral(":csid"), csid)
            .bind(QStringLiteral(":id"), id)
            .exec();
        return id;
    }

    // The SET text is spliced into the SQL; :value and :room are bound only when that text names
    // them, and :id is always bound, so callers pass just the values their assignments use.
    void set(int id, const QString& assignments, const QVariant& value = {}, const QVariant& room = {})
    {
        Statement update(station->connection(), QStringLiteral("update patient set %1 where id = :id").arg(assignments));
        if (assignments.contains(QLatin1String(":value")))
            update.bind(QStringLiteral(":value"), value);
        if (assignments.contains(QLatin1String(":room")))
            update.bind(QStringLiteral(":room"), room);
        update.bind(QStringLiteral(":id"), id).exec();
    }

    bool rowExists(int id) const { return PatientTable(station->connection()).loadById(id).has_value(); }

    // Counts day-list entries for the id: 1 after addCase, and 0 once deletion has removed them.
    int listRows(int id) const
    {
        Statement count(station->connection(), QStringLiteral("select count(*) from 当日队列表 where id = :id"));
        count.bind(QStringLiteral(":id"), id).exec();
        count.next();
        return count.value(0).toInt();
    }

    std::unique_ptr<test::ScratchDatabase> database;
    std::unique_ptr<test::Station> station;
    QString imageRoot;
};

// Of two cases, only the deleted one loses its patient row, list entry and image folder; the other
// keeps all three, so deletion stays within the given id and its folder.
TEST_P(CaseActionsTest, DeletingRemovesTheRowsThenTheFolder)
{
    const int id = addCase(QStringLiteral("A01"), QStringLiteral("2026\\A01"));
    const int other = addCase(QStringLiteral("A02"), QStringLiteral("2026\\A02"));

    const CaseDeletionResult result = deleteCase(station->record(), id);
    // The refusal text is streamed only to explain a failure.
    EXPECT_TRUE(result.deleted) << result.refusal.toStdString();
    EXPECT_TRUE(result.folderFailure.isEmpty());
    EXPECT_FALSE(rowExists(id));
    EXPECT_EQ(listRows(id), 0);
    EXPECT_FALSE(QDir(QDir(imageRoot).filePath(QStringLiteral("2026/A01"))).exists());
    EXPECT_TRUE(rowExists(other));
    EXPECT_EQ(listRows(other), 1);
    EXPECT_TRUE(QFile::exists(QDir(imageRoot).filePath(QStringLiteral("2026/A02/c1.jpg"))));
}

// An empty or climbing image path names no folder of its own: the row goes,
// the image store stays whole.
TEST_P(CaseActionsTest, DeletingACaseWithoutItsOwnFolderLeavesTheStore)
{
    // The paths are empty, the current folder, a climb to the parent of 2026, and a lone
    // separator; none of them names a folder of its own under the image root. withFolder is false,
    // so no capture is written for them.
    for (const QString& imagePath : {QString(), QStringLiteral("."), QStringLiteral("2026\\.."), QStringLiteral("\\")}) {
        // csid is built from the path's length and first character, giving E0, E1., E72 and E1\,
        // so each pass of the loop inserts a distinct number.
        const int id = addCase(QStringLiteral("E") + QString::number(imagePath.size()) + imagePath.left(1), imagePath, false);
        const CaseDeletionResult result = deleteCase(station->record(), id);
        EXPECT_TRUE(result.deleted) << imagePath.toStdString();
        EXPECT_FALSE(rowExists(id));
        EXPECT_TRUE(QFile::exists(QDir(imageRoot).filePath(QStringLiteral("keep.txt")))) << imagePath.toStdString();
    }
    // This path is ordinary, but its folder was never made; deletion still succeeds with no folder
    // failure, so a missing folder is not counted as an error.
    const int missing = addCase(QStringLiteral("M01"), QStringLiteral("2026\\M01"), false);
    const CaseDeletionResult result = deleteCase(station->record(), missing);
    EXPECT_TRUE(result.deleted);
    EXPECT_TRUE(result.folderFailure.isEmpty());
}

// Two kinds of hold from 超声二室 are checked: a lock held by another user, and a report-writing
// status. A third case is the examination this station has open itself.
TEST_P(CaseActionsTest, ACaseInUseElsewhereIsNotDeleted)
{
    const int held = addCase(QStringLiteral("H01"), QStringLiteral("2026\\H01"));
    set(held, QStringLiteral("lock = :value, DOCuser = 'other', LastEditRoom = :room"), true, QStringLiteral("超声二室"));
    const int marked = addCase(QStringLiteral("T01"), QStringLiteral("2026\\T01"));
    set(marked, QStringLiteral("WeriteReportStatus = 1, LastEditRoom = :room"), {}, QStringLiteral("超声二室"));

    // A refused deletion must give a non-empty reason and leave both the row and its list entry in
    // place.
    for (const int id : {held, marked}) {
        const CaseDeletionResult result = deleteCase(station->record(), id);
        EXPECT_FALSE(result.deleted);
        EXPECT_FALSE(result.refusal.isEmpty());
        EXPECT_TRUE(rowExists(id));
        EXPECT_EQ(listRows(id), 1);
    }
    // The images of a refused case also stay on disk.
    EXPECT_TRUE(QFile::exists(QDir(imageRoot).filePath(QStringLiteral("2026/H01/c1.jpg"))));

    // The station's own open examination is refused deletion too.
    ASSERT_TRUE(station->record().createExamination(ExaminationRecord::NewExamination::CaptureAndWrite));
    const int open = station->record().examination().id;
    EXPECT_FALSE(deleteCase(station->record(), open).deleted);
    EXPECT_TRUE(rowExists(open));
}

TEST_P(CaseActionsTest, OpeningRefusesACaseAnotherRoomMarks)
{
    const int marked = addCase(QStringLiteral("T01"), QStringLiteral("2026\\T01"));
    set(marked, QStringLiteral("capReportstatus = 1, LastEditRoom = :room, LastEditDate = :value"),
        station->connection().dialect().dateTimeValue(QDateTime(QDate(2026, 3, 1), QTime(9, 5, 7))),
        QStringLiteral("超声二室"));
    // The edit time is written in the engine's own date format through the dialect, and the
    // refusal shows it back as 2026-03-01 09:05:07 together with the other room's name.
    const CaseOpening refused = openCase(station->record(), marked, QStringLiteral("T01"));
    EXPECT_FALSE(refused.opened);
    EXPECT_EQ(refused.refusal, QStringLiteral("要打开的病人被锁定，锁信信息-诊室：超声二室 ,最后修改时间:2026-03-01 09:05:07"));

    set(marked, QStringLiteral("LastEditRoom = :room"), {}, kRoom);
    // Once LastEditRoom is this station's room, the same case opens and becomes the record's
    // current examination.
    const CaseOpening opened = openCase(station->record(), marked, QStringLiteral("T01"));
    EXPECT_TRUE(opened.opened) << opened.refusal.toStdString();
    EXPECT_EQ(station->record().examination().id, marked);
}

// Each text joins the local and server roots with the relative path, using one separator whether
// or not the root ends in a backslash. An upload puts the local folder first after UP^<id>; a
// download puts the server folder first after DW^.
TEST_P(CaseActionsTest, TransferRequestsNameBothFolders)
{
    EXPECT_EQ(CaseTransfer::uploadText(7, QStringLiteral("D:\\images"), QStringLiteral("\\\\srv\\images\\"),
                  QStringLiteral("2026\\A01")),
        QStringLiteral("UP^<7>D:\\images\\2026\\A01|\\\\srv\\images\\2026\\A01"));
    EXPECT_EQ(CaseTransfer::downloadText(QStringLiteral("D:\\images"), QStringLiteral("\\\\srv\\images"),
                  QStringLiteral("2026\\A01")),
        QStringLiteral("DW^\\\\srv\\images\\2026\\A01|D:\\images\\2026\\A01"));

    QStringList sent;
    // The sender callback records each text and reports success.
    const CaseTransfer transfer(station->record().environment(), [&](const QString& text) {
        sent << text;
        return true;
    });
    // upload returns a message for the user rather than a flag; the started-upload text is
    // expected when the sender succeeds, and exactly one UP^<3> text is sent.
    EXPECT_EQ(transfer.upload(3, QStringLiteral("2026\\A01")), QStringLiteral("图像已开始后台上传,稍候会自动完成!"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(sent[0].startsWith(QStringLiteral("UP^<3>")));
    // With an empty sender, the same upload returns some other message.
    const CaseTransfer unlinked(station->record().environment(), {});
    EXPECT_NE(unlinked.upload(3, QStringLiteral("2026\\A01")), QStringLiteral("图像已开始后台上传,稍候会自动完成!"));
}

// The found cases go to the spreadsheet in the list's order, numbers kept as
// typed and dates as dates; the printed list has a row for each.
TEST_P(CaseActionsTest, FoundCasesExportAndPrintAsTheyAreListed)
{
    // The leading zeros let the sheet check show that numbers are kept as text.
    addCase(QStringLiteral("0012"), QStringLiteral("2026\\0012"));
    addCase(QStringLiteral("0013"), QStringLiteral("2026\\0013"));
    CaseSearchCriteria criteria;
    criteria.station = kRoom;
    // The optional condition is dereferenced; with criteria that name only this room, it matches
    // both rows, as rowsWritten of 2 confirms.
    const SqlCondition condition
        = *buildCaseCondition(criteria, {}, kRoom, station->connection()).condition;
    // No sort column and false; the test relies on this putting 0013, which was added second,
    // ahead of 0012.
    const CaseSort newestFirst {std::nullopt, false};

    // spreadsheetFileName adds the .xlsx extension to the base path it is given.
    const QString path = spreadsheetFileName(QDir(station->folder()).filePath(QStringLiteral("cases")));
    EXPECT_TRUE(path.endsWith(QStringLiteral("cases.xlsx")));
    const SpreadsheetExportResult result
        = exportCaseList(station->connection(), condition, newestFirst, path, 2);
    EXPECT_EQ(result.rowsWritten, 2);
    QProcess unzip;
    // An xlsx workbook is a zip archive; the unzip tool prints the first sheet's XML so its cells
    // can be searched as text. This needs unzip on the PATH.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("xl/worksheets/sheet1.xml")});
    ASSERT_TRUE(unzip.waitForFinished(60000));
    const QString sheet = QString::fromUtf8(unzip.readAllStandardOutput());
    EXPECT_TRUE(sheet.contains(QStringLiteral("超声号")));
    EXPECT_LT(sheet.indexOf(QStringLiteral(">0013<")), sheet.indexOf(QStringLiteral(">0012<")));
    // 检查日期 of the first row (column M) is a number with a date style.
    EXPECT_TRUE(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"M2\" s=\"\\d+\"[^>]*><v>[0-9.]+</v>"))))
        << sheet.toStdString();

    // With 1 as the last argument and two matching rows, the print result is marked cut, and both
    // found and rowsPrinted are 1.
    const CaseListPrint print = printCaseList(
        station->connection(), condition, newestFirst, station->record().environment().programDirectory, 1);
    EXPECT_TRUE(print.cut);
    EXPECT_EQ(print.found, 1);
    EXPECT_EQ(print.list.rowsPrinted, 1);
    EXPECT_FALSE(print.list.report.pages.empty());
}

// Runs each test once per engine from testEngines, and names each instance after its engine.
INSTANTIATE_TEST_SUITE_P(Engines, CaseActionsTest, ::testing::ValuesIn(test::testEngines()),
    [](const ::testing::TestParamInfo<DatabaseEngine>& info) { return test::engineName(info.param); });

}  // namespace
}  // namespace rezori
