#pragma once

#include <QString>

namespace rezori {

// What the print server (CUPS) tells of its queues and of the jobs handed
// to them. CupsPrintServer asks CUPS; tests put a fake in its place.
class PrintServer {
public:
    struct Queue {
        bool found = false;
        bool stopped = false;  // paused by cupsdisable or an error: jobs wait
        bool accepting = true;  // false after cupsreject: new jobs are refused
        QString reason;  // the queue's state message or reasons, for the user
    };

    enum class JobState { Pending, Held, Processing, Stopped, Cancelled, Aborted, Completed, Gone };

    virtual ~PrintServer() = default;

    virtual Queue queue(const QString& name) = 0;
    // The newest job of this user on the queue with that title; 0 when none.
    virtual int findJob(const QString& queue, const QString& title) = 0;
    // Gone when the server knows no such job (any more).
    virtual JobState jobState(const QString& queue, int job) = 0;
};

// A job that will change no more: it came out, or it never will.
inline bool isFinal(PrintServer::JobState state)
{
    using State = PrintServer::JobState;
    return state == State::Completed || state == State::Cancelled || state == State::Aborted || state == State::Gone;
}

}  // namespace rezori
