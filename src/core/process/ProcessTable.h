#pragma once

#include <QString>
#include <QtGlobal>
#include <sys/types.h>
#include <vector>

namespace rezori {

// One running process as the process table shows it.
struct ProcessRecord {
    pid_t pid = 0;
    uid_t uid = 0;  // real user id
    quint64 startTime = 0;  // tells the process from a later one that reuses its pid
    QString executablePath;  // empty when the executable cannot be read
    QString argv0;  // first word of the command line; programs under
                    // Wine show their Windows path here
    QString scriptPath;  // a script the kernel ran through its "#!" interpreter
                         // (whose path and name the two fields above then show)
};

// The running processes of the machine and the means to signal them. The
// sibling-program functions work only through this, so tests can hand them a
// table of their own.
class ProcessTable {
public:
    virtual ~ProcessTable() = default;

    virtual std::vector<ProcessRecord> processes() const = 0;
    virtual pid_t ownPid() const = 0;
    virtual uid_t ownUid() const = 0;

    // Sends the signal to the process the record describes. False when that
    // process is gone (its pid may meanwhile name another one) or refuses.
    virtual bool sendSignal(const ProcessRecord& process, int signal) = 0;

    // Whether the process the record describes still runs; a zombie has ended.
    virtual bool isAlive(const ProcessRecord& process) const = 0;
};

}  // namespace rezori
