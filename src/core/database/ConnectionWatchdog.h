#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QThread;
class QTimer;

namespace rezori {

class TSystemParams;

// What the watchdog probes, from "/config/NetCheck".
struct WatchdogSettings {
    QString host;
    QString port;  // text, as stored
    bool checkEcho = false;
    bool checkPort = false;

    static WatchdogSettings read(TSystemParams& params);
    bool enabled() const { return checkEcho || checkPort; }
};

// Whether a TCP connection to host:port succeeds within the timeout.
using ReachProbe = std::function<bool(const QString& host, quint16 port, int timeoutMs)>;
bool tcpReachable(const QString& host, quint16 port, int timeoutMs);

// One round of probes: the echo service (port 7, 8 s) and then the
// configured port (12 s), each when enabled. Returns the message to show when
// one fails, nullopt when all is well. Failures are logged.
std::optional<QString> watchdogVerdict(const WatchdogSettings& settings, const ReachProbe& probe);

// Probes the database server every 3 seconds on a thread of its own. The
// first failure is reported once, to the thread that owns the watchdog (the
// user-interface thread), which shuts the program down in order; the
// watchdog then stops.
class ConnectionWatchdog : public QObject {
    Q_OBJECT

public:
    explicit ConnectionWatchdog(
        WatchdogSettings settings, ReachProbe probe = tcpReachable, int intervalMs = 3000, QObject* parent = nullptr);
    ~ConnectionWatchdog() override;

    // Starts probing when any probe is enabled.
    void start();

signals:
    void connectionLost(const QString& message);

private:
    WatchdogSettings settings_;
    ReachProbe probe_;
    int intervalMs_;
    QThread* thread_ = nullptr;
};

}  // namespace rezori
