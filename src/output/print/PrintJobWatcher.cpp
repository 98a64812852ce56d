/*
 * Polls a PrintServer for one job's state in one of two ways. waitFor blocks while a nested event
 * loop keeps the interface live. follow polls in the background on a timer and emits ended once
 * the state is final.
 */
#include "output/print/PrintJobWatcher.h"

#include <QDeadlineTimer>
#include <QEventLoop>

namespace rezori {

PrintJobWatcher::PrintJobWatcher(
    std::shared_ptr<PrintServer> server, QString queue, int job, std::chrono::milliseconds interval)
    : server_(std::move(server)), queue_(std::move(queue)), job_(job), interval_(interval)
{
    timer_.setInterval(interval_);
    connect(&timer_, &QTimer::timeout, this, [this] {
        poll();
        if (isFinal(state_)) {
            // The timer stops before the signal is emitted, so ended() fires once, with true only
            // for Completed.
            timer_.stop();
            emit ended(state_ == PrintServer::JobState::Completed);
        }
    });
}

void PrintJobWatcher::poll()
{
    state_ = server_->jobState(queue_, job_);
}

PrintServer::JobState PrintJobWatcher::waitFor(std::chrono::milliseconds limit)
{
    const QDeadlineTimer deadline(limit);
    poll();
    while (!isFinal(state_) && !deadline.hasExpired()) {
        QEventLoop loop;
        // Each wait is the interval or what remains of the limit, whichever is shorter, so the
        // loop ends near the deadline. For example, a 15 s limit at 500 ms gives at most about 31
        // polls.
        QTimer::singleShot(std::min(interval_, std::chrono::milliseconds(deadline.remainingTime())), &loop,
            &QEventLoop::quit);
        loop.exec();
        poll();
    }
    return state_;
}

void PrintJobWatcher::follow()
{
    // The first background poll comes one interval after this call.
    timer_.start();
}

}  // namespace rezori
