/*
 * Checks that writeStatementTrace stores the SQL text, read back through decodeGbk, under the
 * program folder's sql subfolder, and that file names reaching outside that folder produce no file
 * there or beside it.
 */
#include "core/database/SqlTrace.h"
#include "core/text/GbkCodec.h"
#include "TestFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace rezori {
namespace {

TEST(SqlTrace, WritesTheStatementIntoTheSqlFolderAndNowhereElse)
{
    QTemporaryDir station;
    const QString program = station.path() + QLatin1Char('/');
    const QString sql = QStringLiteral("SELECT * FROM ReceivedImg WHERE workRoomName = :room order by ExamDateTime desc");
    writeStatementTrace(program, QStringLiteral("RecbImgsql.txt"), sql);
    EXPECT_EQ(decodeGbk(test::readFile(station.filePath(QStringLiteral("sql/RecbImgsql.txt")))), sql);

    // One name climbs out of the folder and one is absolute. Afterwards the sql folder must still
    // hold only the first trace, so neither call added a file inside it either.
    writeStatementTrace(program, QStringLiteral("../escape.txt"), sql);
    writeStatementTrace(program, QStringLiteral("/tmp/escape.txt"), sql);
    EXPECT_FALSE(QFileInfo::exists(station.filePath(QStringLiteral("escape.txt"))));
    EXPECT_EQ(QDir(station.filePath(QStringLiteral("sql"))).entryList(QDir::Files), QStringList{QStringLiteral("RecbImgsql.txt")});
}

}  // namespace
}  // namespace rezori
