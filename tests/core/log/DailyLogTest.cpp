/*
 * Tests DailyLog through a fixture that gives it a temporary folder and a clock that reads the
 * fixture's `now`. Tests move the clock between writes to cross midnight. The files are named WKST
 * plus the date plus .LOG. Each entry becomes one line: timestamp, the tag in brackets, then the
 * text. The tests cover appending, owner-only permissions, the size cap with its closing notice,
 * and whole lines when several threads write.
 */
#include "core/log/DailyLog.h"
#include "TestFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace rezori {
namespace {

class DailyLogTest : public ::testing::Test {
protected:
    // The clock lambda reads `now` on every write, so assigning `now` later moves the log to
    // another day. The log must not outlive the fixture it captures.
    DailyLog makeLog(qint64 cap = DailyLog::kDefaultCapBytes)
    {
        return DailyLog(dir.path(), cap, [this] { return now; });
    }

    QStringList lines(const QString& file) const
    {
        // Empty parts are skipped, so the trailing newline of the last entry adds no line.
        return QString::fromUtf8(test::readFile(dir.filePath(file))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QTemporaryDir dir;
    // The 40 milliseconds show up as ".040" in the timestamp of each line.
    QDateTime now {QDate(2026, 12, 13), QTime(9, 15, 2, 40)};
};

TEST_F(DailyLogTest, WritesOneLinePerEntryIntoTheFileOfTheDay)
{
    DailyLog log = makeLog();
    log.write(QStringLiteral("MainFrom"), QStringLiteral("超声工作站启动！"));
    // A CR LF inside the text is written as a literal backslash-n, so one entry stays one line.
    log.write(QStringLiteral("多行"), QStringLiteral("第一行\r\n第二行"));
    EXPECT_EQ(log.currentFilePath(), dir.filePath(QStringLiteral("WKST2026-12-13.LOG")));
    EXPECT_EQ(lines(QStringLiteral("WKST2026-12-13.LOG")),
        QStringList({QStringLiteral("2026-12-13 09:15:02.040  [MainFrom]  超声工作站启动！"),
            QStringLiteral("2026-12-13 09:15:02.040  [多行]  第一行\\n第二行")}));
}

TEST_F(DailyLogTest, AnExistingFileOfTheDayIsAppendedTo)
{
    // The file already holds a line, and the log must add to it rather than truncate it.
    test::writeFile(dir.filePath(QStringLiteral("WKST2026-12-13.LOG")), "earlier\n");
    makeLog().write(QStringLiteral("t"), QStringLiteral("later"));
    ASSERT_EQ(lines(QStringLiteral("WKST2026-12-13.LOG")).size(), 2);
    EXPECT_EQ(lines(QStringLiteral("WKST2026-12-13.LOG")).first(), QStringLiteral("earlier"));
}

// The log names patients: its files are their user's alone, also one an
// older version left readable to others.
TEST_F(DailyLogTest, TheFilesAreOwnerOnly)
{
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    test::writeFile(dir.filePath(QStringLiteral("WKST2026-12-13.LOG")), "earlier\n");
    // The old file is made readable to group and others first; after writing, both it and the next
    // day's new file must have lost those bits.
    QFile::setPermissions(dir.filePath(QStringLiteral("WKST2026-12-13.LOG")),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    DailyLog log = makeLog();
    log.write(QStringLiteral("t"), QStringLiteral("张三"));
    // The next write falls on the 14th, so it creates a second file.
    now = now.addDays(1);
    log.write(QStringLiteral("t"), QStringLiteral("李四"));
    for (const char* name : {"WKST2026-12-13.LOG", "WKST2026-12-14.LOG"}) {
        const QFileInfo file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.exists()) << name;
        EXPECT_EQ(file.permissions() & others, QFile::Permissions()) << name;
    }
}

TEST_F(DailyLogTest, ANewFileStartsWhenTheDateChangesDuringARun)
{
    DailyLog log = makeLog();
    now = QDateTime(QDate(2026, 12, 13), QTime(23, 59, 59));
    log.write(QStringLiteral("t"), QStringLiteral("before midnight"));
    now = QDateTime(QDate(2026, 12, 14), QTime(0, 0, 1));
    log.write(QStringLiteral("t"), QStringLiteral("after midnight"));
    EXPECT_EQ(lines(QStringLiteral("WKST2026-12-13.LOG")).size(), 1);
    ASSERT_EQ(lines(QStringLiteral("WKST2026-12-14.LOG")).size(), 1);
    EXPECT_TRUE(lines(QStringLiteral("WKST2026-12-14.LOG")).first().endsWith(QStringLiteral("after midnight")));
}

// Each line here is about 38 bytes (for example "2026-12-13 09:15:02.040  [t]  entry 0" plus
// newline), so 50 entries would need about 1900 bytes. With a 400-byte cap the file must stop
// below it and end with the notice that the file is full.
TEST_F(DailyLogTest, TheFileNeverGrowsBeyondTheCapAndSaysWhyItStops)
{
    const qint64 cap = 400;
    DailyLog log = makeLog(cap);
    for (int i = 0; i < 50; ++i)
        log.write(QStringLiteral("t"), QStringLiteral("entry %1").arg(i));
    const QString file = dir.filePath(QStringLiteral("WKST2026-12-13.LOG"));
    EXPECT_LE(QFileInfo(file).size(), cap);
    const QStringList written = lines(QStringLiteral("WKST2026-12-13.LOG"));
    ASSERT_GE(written.size(), 2);
    EXPECT_TRUE(written.last().contains(QStringLiteral("日志文件已满"))) << written.last().toStdString();
}

// Four threads each write 500 entries, so 2000 lines must come out. Each must still contain its
// own "]  第" and end with "条记录", which interleaved writes would break.
TEST_F(DailyLogTest, EntriesFromSeveralThreadsStayWholeLines)
{
    DailyLog log = makeLog();
    constexpr int kThreads = 4;
    constexpr int kEntries = 500;
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        writers.emplace_back([&log, t] {
            for (int i = 0; i < kEntries; ++i)
                log.write(QStringLiteral("线程%1").arg(t), QStringLiteral("第%1条记录").arg(i));
        });
    }
    for (std::thread& writer : writers)
        writer.join();
    const QStringList written = lines(QStringLiteral("WKST2026-12-13.LOG"));
    ASSERT_EQ(written.size(), kThreads * kEntries);
    for (const QString& line : written)
        ASSERT_TRUE(line.contains(QStringLiteral("]  第")) && line.endsWith(QStringLiteral("条记录")))
            << line.toStdString();
}

}  // namespace
}  // namespace rezori
