/*
 * Checks the /proc-backed process table and the sibling-program helpers against real child
 * processes. Each test copies /bin/sleep into a temporary folder under a name built from this
 * test's pid and starts it through QProcess. It then reads the child back from
 * systemProcessTable() or finds it by name. TearDown kills the child whatever the test did to it,
 * so no sleep outlives a failed test.
 */
#include "core/process/ProcFsProcessTable.h"
#include "core/process/SiblingPrograms.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>

namespace rezori {
namespace {

using namespace std::chrono_literals;

// Real child processes running a copy of sleep under a sibling-like name
// that no other process on the machine carries.
class ProcFsProcessTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pid suffix makes the name unique to this run, so killing by name cannot reach
        // unrelated processes.
        name_ = QStringLiteral("ImgRecv-%1.exe").arg(::getpid());
        program_ = folder_.filePath(name_);
        ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), program_));
    }

    void TearDown() override
    {
        child_.kill();
        child_.waitForFinished();
    }

    void startChild(bool ignoreTerm = false)
    {
        // The modifier runs in the child between fork and exec, and a signal set to be ignored
        // stays ignored across exec, so the sleep really ignores SIGTERM.
        if (ignoreTerm)
            child_.setChildProcessModifier([] { ::signal(SIGTERM, SIG_IGN); });
        child_.start(program_, {QStringLiteral("30")});
        ASSERT_TRUE(child_.waitForStarted());
    }

    std::optional<ProcessRecord> childRecord() const
    {
        for (const ProcessRecord& process : systemProcessTable().processes()) {
            if (process.pid == child_.processId())
                return process;
        }
        return std::nullopt;
    }

    // For a CrashExit, QProcess reports the terminating signal number through exitCode, which is
    // why callers compare the result with SIGTERM or SIGKILL.
    int exitSignal()
    {
        EXPECT_TRUE(child_.waitForFinished(3000));
        EXPECT_EQ(child_.exitStatus(), QProcess::CrashExit);
        return child_.exitCode();
    }

    QTemporaryDir folder_;
    QString name_;
    QString program_;
    QProcess child_;
};

TEST_F(ProcFsProcessTableTest, ListsAChildWithItsPathArgv0AndUser)
{
    startChild();
    QFile::remove(program_);  // a replaced executable keeps its plain path

    const std::optional<ProcessRecord> record = childRecord();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->executablePath, program_);
    EXPECT_EQ(record->argv0, program_);
    EXPECT_EQ(record->uid, ::getuid());
    EXPECT_TRUE(systemProcessTable().isAlive(*record));
}

TEST_F(ProcFsProcessTableTest, KillProcessEndsAChildWithSigterm)
{
    startChild();
    // Upper-casing the name checks that the match ignores letter case.
    ASSERT_TRUE(IsProcessRunning(name_.toUpper(), false));

    EXPECT_EQ(KillProcess(name_), 1);
    EXPECT_EQ(exitSignal(), SIGTERM);
    EXPECT_FALSE(IsProcessRunning(name_, false));
}

TEST_F(ProcFsProcessTableTest, KillProcessEndsAChildIgnoringSigtermWithSigkillAfterTheGracePeriod)
{
    startChild(true);
    QElapsedTimer elapsed;
    elapsed.start();

    // The 300 ms grace period is passed explicitly so the elapsed time can be checked against it
    // before SIGKILL arrives.
    EXPECT_EQ(KillProcess(name_, systemProcessTable(), 300ms), 1);
    EXPECT_GE(elapsed.elapsed(), 300);
    EXPECT_EQ(exitSignal(), SIGKILL);
}

// A sibling program that is a script runs as its "#!" interpreter; it is
// still found by its own name and path.
TEST_F(ProcFsProcessTableTest, FindsAndEndsAScriptByItsOwnName)
{
    QFile::remove(program_);
    QFile script(program_);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nwhile :; do sleep 1; done\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    startChild();
    QElapsedTimer waited;
    waited.start();
    // The shell takes a moment to start, so this polls every 20 ms for up to two seconds instead
    // of sleeping a fixed time.
    while (!IsProcessRunning(name_, false) && waited.elapsed() < 2000)
        QThread::msleep(20);

    EXPECT_TRUE(IsProcessRunning(name_, false));
    EXPECT_TRUE(IsProcessRunning(program_, true));
    EXPECT_EQ(KillProcess(name_), 1);
    EXPECT_EQ(exitSignal(), SIGTERM);
}

// A pid that now names another process: the start time tells them apart.
TEST_F(ProcFsProcessTableTest, ARecordOfAnEarlierProcessUnderTheSamePidIsNeitherAliveNorSignalled)
{
    startChild();
    std::optional<ProcessRecord> earlier = childRecord();
    ASSERT_TRUE(earlier);
    // Moving the start time back by one makes the record look like an earlier process that held
    // the same pid.
    earlier->startTime -= 1;

    EXPECT_FALSE(systemProcessTable().isAlive(*earlier));
    EXPECT_FALSE(systemProcessTable().sendSignal(*earlier, SIGTERM));
    // The child must still be running after 100 ms, which shows that no SIGTERM reached it.
    EXPECT_FALSE(child_.waitForFinished(100));
}

}  // namespace
}  // namespace rezori
