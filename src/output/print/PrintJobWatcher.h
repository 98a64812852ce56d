#pragma once

#include "output/print/PrintServer.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <memory>

namespace rezori {

// Follows one job on a print server until it came out or never will.
class PrintJobWatcher final : public QObject {
    Q_OBJECT
public:
    PrintJobWatcher(std::shared_ptr<PrintServer> server, QString queue, int job,
        std::chrono::milliseconds interval = std::chrono::seconds(1));

    const QString& queue() const { return queue_; }
    int job() const { return job_; }
    PrintServer::JobState state() const { return state_; }

    // Asks at once, then every interval for at most `limit`, keeping events
    // flowing; the state then (final or not).
    PrintServer::JobState waitFor(std::chrono::milliseconds limit);

    // Goes on asking in the background; ended() once the job is final.
    void follow();

signals:
    void ended(bool completed);

private:
    void poll();

    std::shared_ptr<PrintServer> server_;
    QString queue_;
    int job_;
    std::chrono::milliseconds interval_;
    PrintServer::JobState state_ = PrintServer::JobState::Pending;
    QTimer timer_;
};

}  // namespace rezori
