/*
 * Drives IsProcessRunning, KillProcess, KillSiblings and StartProgramIfIdle through
 * FakeProcessTable, so matching rules, signal order and counts can be checked without real
 * processes. The table-driven cases each put one record into a fresh table. They then expect the
 * lookup, the kill count and the table's remaining contents to agree. StartProgramIfIdleTest
 * instead writes small shell scripts into a temporary folder and waits for the marker file they
 * leave, because starting a program launches a real process.
 */
#include "core/process/SiblingPrograms.h"

#include "core/process/FakeProcessTable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace rezori {
namespace {

using test::FakeProcessTable;
using test::processRecord;
using Reaction = FakeProcessTable::Reaction;
using namespace std::chrono_literals;

// One matching case: a label for the failure trace, the process record, the name or path looked
// up, and whether a match is expected.
struct NameCase {
    const char* what;
    ProcessRecord process;
    QString name;
    bool matches;
};

// IsProcessRunning by file name and KillProcess find the same processes.
TEST(SiblingProgramsTest, FindsAndEndsProcessesByFileName)
{
    // Only a whole last path component matches, ignoring letter case and an .exe suffix on either
    // side. argv0 is also consulted, with backslashes counting as separators, and another user's
    // processes are never matched.
    const NameCase cases[] = {
        {"same name", processRecord(10, "/opt/st/ImgRecv.exe"), "ImgRecv.exe", true},
        {"letter case", processRecord(10, "/opt/st/IMGRECV.EXE"), "imgrecv.exe", true},
        {".exe only in the name", processRecord(10, "/opt/st/ImgRecv"), "ImgRecv.exe", true},
        {".exe only on the process", processRecord(10, "/opt/st/ImgRecv.exe"), "ImgRecv", true},
        {"Wine's argv[0]", processRecord(10, "/usr/bin/wine64-preloader", R"(C:\Program Files\St\ImgRecv.exe)"),
            "ImgRecv.exe", true},
        {"argv[0] when the executable is unreadable", processRecord(10, "", "ImgRecv"), "ImgRecv.exe", true},
        {"name inside a folder name", processRecord(10, "/opt/ImgRecv.exe/helper"), "ImgRecv.exe", false},
        {"name inside a longer file name", processRecord(10, "/opt/st/OldImgRecv.exe"), "ImgRecv.exe", false},
        {"name followed by more", processRecord(10, "/opt/st/ImgRecv.exe.bak"), "ImgRecv.exe", false},
        {"another user's process", processRecord(10, "/opt/st/ImgRecv.exe", "", FakeProcessTable::kOtherUser),
            "ImgRecv.exe", false},
        {"bare \".exe\" against a kernel thread", processRecord(10, "", ""), ".exe", false},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.what);
        FakeProcessTable table;
        table.running = {c.process};
        EXPECT_EQ(IsProcessRunning(c.name, false, table), c.matches);
        // A zero grace period means no waiting; every matched process here ends on SIGTERM, so the
        // kill count is 1 exactly when a match is expected.
        EXPECT_EQ(KillProcess(c.name, table, 0ms), c.matches ? 1 : 0);
        // The record only leaves the table when it was signalled and ended.
        EXPECT_EQ(table.running.empty(), c.matches);
    }
}

TEST(SiblingProgramsTest, FindsProcessesByFullPath)
{
    // With the full-path flag set, the whole path must match, still ignoring case and .exe, so a
    // bare file name finds nothing.
    const NameCase cases[] = {
        {"same path", processRecord(10, "/st/DcmKit/WLFetch.exe"), "/st/DcmKit/WLFetch.exe", true},
        {"case and .exe", processRecord(10, "/st/DcmKit/WLFetch.exe"), "/st/dcmkit/wlfetch", true},
        {"argv[0] holds the path", processRecord(10, "/usr/bin/python3", "/st/DcmKit/WLFetch"),
            "/st/DcmKit/WLFetch.exe", true},
        {"same name in another folder", processRecord(10, "/other/DcmKit/WLFetch.exe"), "/st/DcmKit/WLFetch.exe",
            false},
        {"file name alone", processRecord(10, "/st/DcmKit/WLFetch.exe"), "WLFetch.exe", false},
        {"another user's process", processRecord(10, "/st/DcmKit/WLFetch.exe", "", FakeProcessTable::kOtherUser),
            "/st/DcmKit/WLFetch.exe", false},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.what);
        FakeProcessTable table;
        table.running = {c.process};
        EXPECT_EQ(IsProcessRunning(c.name, true, table), c.matches);
    }
}

TEST(SiblingProgramsTest, KillProcessEscalatesToSigkillAndCountsOnlyEndedProcesses)
{
    FakeProcessTable table;
    table.running = {processRecord(10, "/st/ImgRecv.exe"), processRecord(11, "/st/ImgRecv.exe"),
        processRecord(12, "/st/ImgRecv.exe"), processRecord(FakeProcessTable::kOwnPid, "/st/ImgRecv.exe")};
    // Pid 10 keeps the default EndsOnTerm, 11 only ends on SIGKILL, and 12 survives everything.
    table.reactions = {{11, Reaction::IgnoresTerm}, {12, Reaction::Unkillable}};

    // 2 means pids 10 and 11 ended; 12 never ends and kOwnPid, this process, is never signalled at
    // all.
    EXPECT_EQ(KillProcess("ImgRecv.exe", table, 10ms), 2);

    const std::vector<std::pair<pid_t, int>> expected {
        {10, SIGTERM}, {11, SIGTERM}, {12, SIGTERM}, {11, SIGKILL}, {12, SIGKILL}};
    EXPECT_EQ(table.signalsSent, expected);
    ASSERT_EQ(table.running.size(), 2u);  // the unkillable one and this process itself
}

TEST(SiblingProgramsTest, KillSiblingsEndsTheFourProgramsInOrder)
{
    FakeProcessTable table;
    table.running = {
        processRecord(20, "/st/LinkClient.exe"),
        processRecord(21, "/usr/bin/wine64-preloader", R"(C:\st\ImgRecv.exe)"),
        processRecord(22, "/st/DcmKit/WLFetch.exe"),
        processRecord(23, "/st/DcmKit/FileSaver.exe", "", FakeProcessTable::kOtherUser),
        processRecord(24, "/usr/bin/bash"),
    };

    // 3 because pid 23 belongs to another user and pid 24 is not a sibling program.
    EXPECT_EQ(KillSiblings(table, 0ms), 3);

    // The signals arrive in the order WLFetch, ImgRecv, LinkClient, not in table order.
    const std::vector<std::pair<pid_t, int>> expected {{22, SIGTERM}, {21, SIGTERM}, {20, SIGTERM}};
    EXPECT_EQ(table.signalsSent, expected);
}

class StartProgramIfIdleTest : public ::testing::Test {
protected:
    // A program that writes the folder it was started in to "started-in".
    QString writeProgram(const QString& fileName, bool executable = true)
    {
        const QString path = folder_.filePath(fileName);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The script writes its working folder to a relative file, so the marker appears in
        // whichever folder the program was started in.
        file.write("#!/bin/sh\npwd > started-in\n");
        file.setPermissions(
            executable ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner : QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }

    QString startedIn()
    {
        QFile marker(folder_.filePath("started-in"));
        // Waits for the marker for up to about five seconds, 250 tries of 20 ms.
        for (int i = 0; i < 250 && !marker.exists(); ++i)
            QThread::msleep(20);
        QThread::msleep(20);  // let the program finish writing
        return marker.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(marker.readAll()).trimmed() : QString();
    }

    QString folderPath() const { return QDir(folder_.path()).canonicalPath(); }

    QTemporaryDir folder_;
    FakeProcessTable table_;
};

TEST_F(StartProgramIfIdleTest, StartsAnIdleProgramInItsFolder)
{
    const QString program = writeProgram("WLFetch.exe");
    EXPECT_TRUE(StartProgramIfIdle(program, ShowMode::Minimised, table_));
    EXPECT_EQ(startedIn(), folderPath());
}

TEST_F(StartProgramIfIdleTest, FindsTheProgramWithoutItsExeSuffix)
{
    writeProgram("ImgRecv");
    // Only the file without .exe exists on disk, yet the call starts it, so the suffix is dropped
    // when looking for the program.
    EXPECT_TRUE(StartProgramIfIdle(folder_.filePath("ImgRecv.exe"), ShowMode::Normal, table_));
    EXPECT_EQ(startedIn(), folderPath());
}

TEST_F(StartProgramIfIdleTest, DoesNotStartMissingRunningOrNonExecutablePrograms)
{
    EXPECT_FALSE(StartProgramIfIdle(folder_.filePath("Missing.exe"), ShowMode::Normal, table_));

    const QString notExecutable = writeProgram("Plain.exe", false);
    EXPECT_FALSE(StartProgramIfIdle(notExecutable, ShowMode::Normal, table_));

    const QString running = writeProgram("FileSaver.exe");
    // A running record with the program's path makes it count as busy, so it is not started again.
    table_.running = {processRecord(30, QDir(folderPath()).filePath("FileSaver.exe"))};
    EXPECT_FALSE(StartProgramIfIdle(running, ShowMode::Normal, table_));

    // Gives any script that was started by mistake time to write its marker before checking that
    // none exists.
    QThread::msleep(100);
    EXPECT_FALSE(QFile::exists(folder_.filePath("started-in")));
}

}  // namespace
}  // namespace rezori
