/*
 * Checks that case-search conditions written by SavedCaseSearch::save come back unchanged through
 * restore. It also checks that a GBK-encoded file in the older [select]/[value] layout fills the
 * newer fields from the keys they used to share, and that restoring from a file that does not
 * exist leaves the criteria as they were. Each test works in its own QTemporaryDir, so no file is
 * shared between tests.
 */
#include "archive/SavedCaseSearch.h"

#include "core/text/GbkCodec.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace rezori {
namespace {

TEST(SavedCaseSearchTest, ConditionsComeBackAsSaved)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(SavedCaseSearch::fileName());
    CaseSearchCriteria saved;
    saved.name = {true, QStringLiteral("王小明")};
    saved.reportingDoctor = {true, QStringLiteral("张医生")};
    // The consulting doctor is unticked but has a value, so the round trip must keep the tick and
    // the text apart rather than dropping the text of an unticked field.
    saved.consultingDoctor = {false, QStringLiteral("刘医生")};
    saved.ageTicked = true;
    saved.ageMin = 9;
    saved.ageMax = 10;
    saved.positiveTicked = false;
    saved.followUp = true;
    saved.datesTicked = true;
    saved.from = QDateTime(QDate(2026, 1, 2), QTime(8, 0));
    // The end time carries seconds, so the comparison on the restored value also checks that
    // seconds are not rounded away.
    saved.to = QDateTime(QDate(2026, 3, 4), QTime(17, 30, 5));
    SavedCaseSearch::save(path, saved);

    CaseSearchCriteria restored;
    SavedCaseSearch::restore(path, restored);
    EXPECT_TRUE(restored.name.ticked);
    EXPECT_EQ(restored.name.value, QStringLiteral("王小明"));
    EXPECT_EQ(restored.reportingDoctor.value, QStringLiteral("张医生"));
    EXPECT_FALSE(restored.consultingDoctor.ticked);
    EXPECT_EQ(restored.consultingDoctor.value, QStringLiteral("刘医生"));
    EXPECT_EQ(restored.ageMin, 9);
    EXPECT_EQ(restored.ageMax, 10);
    EXPECT_FALSE(restored.positiveTicked);
    EXPECT_TRUE(restored.followUp);
    EXPECT_TRUE(restored.datesTicked);
    EXPECT_EQ(restored.from, saved.from);
    EXPECT_EQ(restored.to, saved.to);
}

// A file written before the consulting doctor and the follow-up tick had
// keys of their own: they are read from the keys they shared.
TEST(SavedCaseSearchTest, AnOlderFileFillsTheSharedKeys)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(SavedCaseSearch::fileName());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The bytes are GBK with CRLF line ends and have no consulting-doctor or follow-up keys, so
    // restore has to fill those from check_baogaodoc, sq_baogaodoc and check_yinyangxing;
    // sq_agemin holds text that is not a number.
    file.write(encodeGbk(QStringLiteral("[select]\r\ncheck_baogaodoc=1\r\ncheck_yinyangxing=1\r\ncheck_name=0\r\n"
                                        "[value]\r\nsq_baogaodoc=刘医生\r\nsq_agemin=abc\r\nsq_jcdatemin=2026/3/4\r\n")));
    file.close();

    CaseSearchCriteria criteria;
    // The start time is preset to 07:00 so the last check can show that a date-only value such as
    // 2026/3/4 replaces the date and keeps the time already in the criteria.
    criteria.from = QDateTime(QDate(2020, 1, 1), QTime(7, 0));
    SavedCaseSearch::restore(path, criteria);
    EXPECT_TRUE(criteria.reportingDoctor.ticked);
    EXPECT_TRUE(criteria.consultingDoctor.ticked);
    EXPECT_EQ(criteria.consultingDoctor.value, QStringLiteral("刘医生"));
    EXPECT_TRUE(criteria.positiveTicked);
    EXPECT_TRUE(criteria.followUp);
    // The non-numeric age value ends up as 0.
    EXPECT_EQ(criteria.ageMin, 0);
    EXPECT_EQ(criteria.from, QDateTime(QDate(2026, 3, 4), QTime(7, 0)));
}

TEST(SavedCaseSearchTest, AMissingFileChangesNothing)
{
    QTemporaryDir folder;
    CaseSearchCriteria criteria;
    criteria.name = {true, QStringLiteral("王")};
    // none.ini is never created in the folder, so restore sees no file at all.
    SavedCaseSearch::restore(folder.filePath(QStringLiteral("none.ini")), criteria);
    EXPECT_TRUE(criteria.name.ticked);
    EXPECT_EQ(criteria.name.value, QStringLiteral("王"));
}

}  // namespace
}  // namespace rezori
