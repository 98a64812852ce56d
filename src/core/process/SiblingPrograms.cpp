/*
 * Finds, ends and starts helper programs, only through a ProcessTable. A record runs a program
 * when its executable, argv0 or script path matches, either by file name or by whole path, as
 * ProgramName compares them. Ending sends SIGTERM and polls isAlive until a grace period passes,
 * then sends SIGKILL to those left and waits one more grace period. Only processes of this user
 * are considered, and the killers also skip this process. Starting resolves the executable first
 * and refuses when a process already runs it under its absolute or canonical path.
 */
#include "core/process/SiblingPrograms.h"

#include "core/log/DailyLog.h"
#include "core/process/ProgramName.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <array>
#include <csignal>
#include <optional>
#include <thread>

namespace rezori {
namespace {

// KillSiblings collects and logs the programs in this order.
constexpr std::array kSiblingPrograms {u"WLFetch.exe", u"FileSaver.exe", u"ImgRecv.exe", u"LinkClient.exe"};
constexpr std::chrono::milliseconds kExitPollInterval {20};

bool hasFileName(const ProcessRecord& process, QStringView name)
{
    // One matching field out of the three is enough; an empty field never matches, because
    // isSameProgram rejects an empty first name.
    return isSameProgram(fileNameOf(process.executablePath), name) || isSameProgram(fileNameOf(process.argv0), name)
        || isSameProgram(fileNameOf(process.scriptPath), name);
}

bool hasPath(const ProcessRecord& process, QStringView path)
{
    return isSameProgram(process.executablePath, path) || isSameProgram(process.argv0, path)
        || isSameProgram(process.scriptPath, path);
}

bool runsProgram(const ProcessRecord& process, QStringView name, bool fullPath)
{
    return fullPath ? hasPath(process, name) : hasFileName(process, name);
}

// Waits until every process has ended or the grace period is over; returns
// those still running.
std::vector<ProcessRecord> waitForExit(
    const ProcessTable& table, std::vector<ProcessRecord> running, std::chrono::milliseconds grace)
{
    const QDeadlineTimer deadline(grace);
    while (true) {
        std::erase_if(running, [&](const ProcessRecord& p) { return !table.isAlive(p); });
        // The list is checked once more after the deadline, so even a zero grace gets one isAlive
        // pass before returning.
        if (running.empty() || deadline.hasExpired())
            return running;
        // Sleeps 20 ms at most, and less when the deadline is nearer, so the wait ends close to
        // the grace period.
        std::this_thread::sleep_for(std::min(kExitPollInterval, std::chrono::milliseconds(deadline.remainingTime())));
    }
}

// Sends the signal to each process; returns those that received it.
std::vector<ProcessRecord> signalAll(ProcessTable& table, const std::vector<ProcessRecord>& processes, int signal)
{
    std::vector<ProcessRecord> signalled;
    for (const ProcessRecord& process : processes) {
        if (table.sendSignal(process, signal))
            signalled.push_back(process);
    }
    return signalled;
}

// The processes of this user, other than this one, that run the program `name`.
std::vector<ProcessRecord> ownProcessesNamed(const ProcessTable& table, const QString& name)
{
    std::vector<ProcessRecord> found;
    for (ProcessRecord& process : table.processes()) {
        if (process.uid == table.ownUid() && process.pid != table.ownPid() && hasFileName(process, name))
            found.push_back(std::move(process));
    }
    return found;
}

// SIGTERM, then SIGKILL for those still running after the grace period;
// returns how many ended.
int endProcesses(ProcessTable& table, std::vector<ProcessRecord> targets, std::chrono::milliseconds grace)
{
    // Only processes that accepted SIGTERM are waited for and counted; one that refused it or was
    // already gone counts neither as ended nor as surviving.
    const std::vector<ProcessRecord> terminated = signalAll(table, targets, SIGTERM);
    const std::vector<ProcessRecord> stubborn = waitForExit(table, terminated, grace);
    const std::vector<ProcessRecord> survivors = waitForExit(table, signalAll(table, stubborn, SIGKILL), grace);
    // Example: three are found, two accept SIGTERM, and one of those outlives the grace period and
    // also the wait after SIGKILL, so 2 - 1 = 1 is returned.
    return static_cast<int>(terminated.size() - survivors.size());
}

// The executable a path names, also without its ".exe"; nullopt when neither exists.
std::optional<QFileInfo> findExecutable(const QString& fullPath)
{
    // For "/opt/a/WLFetch.exe" the candidates are that path and then "/opt/a/WLFetch"; the first
    // that is an executable regular file wins.
    QStringList candidates {fullPath};
    if (fullPath.endsWith(u".exe", Qt::CaseInsensitive))
        candidates.append(fullPath.chopped(4));
    for (const QString& candidate : candidates) {
        const QFileInfo info(candidate);
        if (info.isFile() && info.isExecutable())
            return info;
    }
    return std::nullopt;
}

}  // namespace

bool IsProcessRunning(const QString& name, bool fullPath, const ProcessTable& table)
{
    const uid_t user = table.ownUid();
    // Unlike ownProcessesNamed, this does not skip this process, so a match on the caller itself
    // counts as running.
    for (const ProcessRecord& process : table.processes()) {
        if (process.uid == user && runsProgram(process, name, fullPath))
            return true;
    }
    return false;
}

int KillProcess(const QString& name, ProcessTable& table, std::chrono::milliseconds grace)
{
    return endProcesses(table, ownProcessesNamed(table, name), grace);
}

int KillSiblings(ProcessTable& table, std::chrono::milliseconds grace)
{
    // Every sibling is asked to end first and then all are waited for at
    // once, so a slow one does not hold up the others.
    std::vector<ProcessRecord> targets;
    for (QStringView program : kSiblingPrograms) {
        const QString name = program.toString();
        std::vector<ProcessRecord> found = ownProcessesNamed(table, name);
        if (found.empty())
            continue;
        WriteLog(QStringLiteral("终止后台进程"), QStringLiteral("%1: 终止 %2 个进程").arg(name).arg(found.size()));
        targets.insert(targets.end(), found.begin(), found.end());
    }
    // One endProcesses call covers every sibling, so the whole run blocks for about two grace
    // periods at most, plus polling.
    return endProcesses(table, std::move(targets), grace);
}

QString findProgram(const QString& fullPath)
{
    const std::optional<QFileInfo> program = findExecutable(fullPath);
    return program ? program->absoluteFilePath() : QString();
}

bool StartProgramIfIdle(const QString& fullPath, [[maybe_unused]] ShowMode mode, const ProcessTable& table)
{
    const std::optional<QFileInfo> program = findExecutable(fullPath);
    if (!program)
        return false;
    const QString path = program->absoluteFilePath();
    // Compared by whole path under both the absolute and the symlink-resolved spelling, so a
    // process recorded under either counts as already running.
    if (IsProcessRunning(path, true, table) || IsProcessRunning(program->canonicalFilePath(), true, table))
        return false;
    // Starts with no arguments, with the program's own folder as working directory; the show mode
    // plays no part.
    if (QProcess::startDetached(path, {}, program->absolutePath()))
        return true;
    WriteLog(QStringLiteral("启动后台进程"), QStringLiteral("无法启动 %1").arg(path));
    return false;
}

}  // namespace rezori
