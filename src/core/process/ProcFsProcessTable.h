#pragma once

#include "core/process/ProcessTable.h"

namespace rezori {

// The machine's processes as /proc shows them. A record's executable path is
// the target of /proc/PID/exe without the " (deleted)" mark of a replaced
// file; it is empty for processes of other users. Signals go through kill()
// only after the pid's start time has been checked against the record.
class ProcFsProcessTable final : public ProcessTable {
public:
    std::vector<ProcessRecord> processes() const override;
    pid_t ownPid() const override;
    uid_t ownUid() const override;
    bool sendSignal(const ProcessRecord& process, int signal) override;
    bool isAlive(const ProcessRecord& process) const override;
};

// The table the program uses outside tests.
ProcessTable& systemProcessTable();

}  // namespace rezori
