/*
 * Supplies a ProcessTable whose processes live in the public running vector, so a test fills it,
 * runs the code under test and then inspects signalsSent and what is left in running. sendSignal
 * records each signal to a listed pid and removes the process when its Reaction says that signal
 * ends it. isAlive and processes read the same vector, so an ended process drops out of later
 * lookups at once.
 */
#pragma once

#include "core/process/ProcessTable.h"

#include <algorithm>
#include <csignal>
#include <map>
#include <utility>
#include <vector>

namespace rezori::test {

// A process table held in a vector. Processes end on SIGTERM unless told
// otherwise; every signal sent is recorded.
class FakeProcessTable final : public ProcessTable {
public:
    static constexpr uid_t kUser = 1000;
    static constexpr uid_t kOtherUser = 1001;
    static constexpr pid_t kOwnPid = 4242;

    // EndsOnTerm ends on any signal, IgnoresTerm ends only on SIGKILL, and Unkillable never leaves
    // running.
    enum class Reaction { EndsOnTerm, IgnoresTerm, Unkillable };

    std::vector<ProcessRecord> running;
    std::map<pid_t, Reaction> reactions;
    std::vector<std::pair<pid_t, int>> signalsSent;

    std::vector<ProcessRecord> processes() const override { return running; }
    pid_t ownPid() const override { return kOwnPid; }
    uid_t ownUid() const override { return kUser; }

    bool sendSignal(const ProcessRecord& process, int signal) override
    {
        // A pid not in running is refused and nothing is added to signalsSent.
        if (!isAlive(process))
            return false;
        signalsSent.emplace_back(process.pid, signal);
        // A pid with no entry in reactions behaves as EndsOnTerm.
        const Reaction reaction = reactions.contains(process.pid) ? reactions.at(process.pid) : Reaction::EndsOnTerm;
        const bool ends = reaction == Reaction::EndsOnTerm || (reaction == Reaction::IgnoresTerm && signal == SIGKILL);
        if (ends)
            std::erase_if(running, [&](const ProcessRecord& p) { return p.pid == process.pid; });
        return true;
    }

    bool isAlive(const ProcessRecord& process) const override
    {
        return std::any_of(
            running.begin(), running.end(), [&](const ProcessRecord& p) { return p.pid == process.pid; });
    }
};

// The start time is always zero, and by default uid is kUser, which is the table's own user.
inline ProcessRecord processRecord(
    pid_t pid, QString executablePath, QString argv0 = {}, uid_t uid = FakeProcessTable::kUser)
{
    return ProcessRecord {pid, uid, 0, std::move(executablePath), std::move(argv0)};
}

}  // namespace rezori::test
