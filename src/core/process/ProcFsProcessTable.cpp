#include "core/process/ProcFsProcessTable.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <optional>
#include <signal.h>
#include <unistd.h>

namespace rezori {
namespace {

struct StatFields {
    char state = '?';
    quint64 startTime = 0;
};

QString procPath(pid_t pid, const char* entry)
{
    return QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(entry));
}

QByteArray readProcFile(pid_t pid, const char* entry)
{
    QFile file(procPath(pid, entry));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// /proc/PID/stat: "pid (comm) state ppid ... starttime ..."; comm may hold
// blanks and parentheses, so the fields are counted from the last ')'.
std::optional<StatFields> readStat(pid_t pid)
{
    const QByteArray stat = readProcFile(pid, "stat");
    const qsizetype commEnd = stat.lastIndexOf(')');
    if (commEnd < 0)
        return std::nullopt;
    const QList<QByteArray> fields = stat.mid(commEnd + 2).split(' ');
    constexpr int kState = 0;  // field 3 of proc(5)
    constexpr int kStartTime = 19;  // field 22 of proc(5)
    if (fields.size() <= kStartTime || fields[kState].isEmpty())
        return std::nullopt;
    bool ok = false;
    const quint64 startTime = fields[kStartTime].toULongLong(&ok);
    if (!ok)
        return std::nullopt;
    return StatFields {fields[kState].at(0), startTime};
}

std::optional<uid_t> readRealUid(pid_t pid)
{
    const QByteArray status = readProcFile(pid, "status");
    for (const QByteArray& line : status.split('\n')) {
        if (!line.startsWith("Uid:"))
            continue;
        bool ok = false;
        const uid_t uid = line.mid(4).simplified().split(' ').value(0).toUInt(&ok);
        return ok ? std::optional<uid_t>(uid) : std::nullopt;
    }
    return std::nullopt;
}

QString readExecutablePath(pid_t pid)
{
    const QByteArray link = QFile::encodeName(procPath(pid, "exe"));
    QByteArray target(4096, Qt::Uninitialized);
    const ssize_t length = ::readlink(link.constData(), target.data(), target.size());
    if (length <= 0 || length >= target.size())
        return {};
    target.truncate(length);
    static constexpr QByteArrayView kReplacedMark = " (deleted)";
    if (target.endsWith(kReplacedMark))
        target.chop(kReplacedMark.size());
    return QFile::decodeName(target);
}

struct CommandLine {
    QString argv0;
    QString scriptPath;
};

// For a script started through "#!", the kernel runs the interpreter with the
// script's path as argv[1] and names the process after the script (comm, cut
// to 15 bytes). The script's path is taken only when the two agree, so an
// editor that merely has the file open is not mistaken for the program.
CommandLine readCommandLine(pid_t pid)
{
    const QList<QByteArray> words = readProcFile(pid, "cmdline").split('\0');
    CommandLine line {QFile::decodeName(words.value(0)), {}};
    if (words.size() > 1) {
        const QByteArray comm = readProcFile(pid, "comm").trimmed();
        const QByteArray script = words[1];
        const QByteArray scriptName = script.mid(script.lastIndexOf('/') + 1);
        if (!comm.isEmpty() && scriptName.left(15) == comm)
            line.scriptPath = QFile::decodeName(script);
    }
    return line;
}

bool isSameProcess(const ProcessRecord& process, const std::optional<StatFields>& now)
{
    return now && now->startTime == process.startTime;
}

}  // namespace

std::vector<ProcessRecord> ProcFsProcessTable::processes() const
{
    std::vector<ProcessRecord> records;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool isPid = false;
        const pid_t pid = entry.toInt(&isPid);
        if (!isPid)
            continue;
        const std::optional<StatFields> stat = readStat(pid);
        const std::optional<uid_t> uid = readRealUid(pid);
        if (!stat || !uid)
            continue;  // ended while the table was read
        const CommandLine line = readCommandLine(pid);
        records.push_back({pid, *uid, stat->startTime, readExecutablePath(pid), line.argv0, line.scriptPath});
    }
    return records;
}

pid_t ProcFsProcessTable::ownPid() const
{
    return ::getpid();
}

uid_t ProcFsProcessTable::ownUid() const
{
    return ::getuid();
}

bool ProcFsProcessTable::sendSignal(const ProcessRecord& process, int signal)
{
    if (!isSameProcess(process, readStat(process.pid)))
        return false;
    return ::kill(process.pid, signal) == 0;
}

bool ProcFsProcessTable::isAlive(const ProcessRecord& process) const
{
    const std::optional<StatFields> now = readStat(process.pid);
    return isSameProcess(process, now) && now->state != 'Z' && now->state != 'X';
}

ProcessTable& systemProcessTable()
{
    static ProcFsProcessTable table;
    return table;
}

}  // namespace rezori
