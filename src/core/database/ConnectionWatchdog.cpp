/*
 * Watches whether the database server can be reached, using a timer that runs on a thread of its
 * own. WatchdogSettings are read from the system parameters. Each tick calls watchdogVerdict,
 * which tries the echo service and then the configured port through an injectable ReachProbe
 * (tcpReachable by default). On the first failure the timer stops and connectionLost is emitted
 * through a queued call on the watchdog's own thread. The destructor quits that thread and waits
 * for it before members go away.
 */
#include "core/database/ConnectionWatchdog.h"

#include "core/config/CoreKeys.h"
#include "core/log/DailyLog.h"

#include <QTcpSocket>
#include <QThread>
#include <QTimer>

namespace rezori {

namespace {

constexpr quint16 kEchoPort = 7;
constexpr int kEchoTimeoutMs = 8000;
constexpr int kPortTimeoutMs = 12000;

}  // namespace

WatchdogSettings WatchdogSettings::read(TSystemParams& params)
{
    return {readString(params, keys::ServerIp), readString(params, keys::ServerPort),
        readBool(params, keys::CheckNetConnect), readBool(params, keys::CheckSqlServerPort)};
}

bool tcpReachable(const QString& host, quint16 port, int timeoutMs)
{
    QTcpSocket socket;
    socket.connectToHost(host, port);
    const bool connected = socket.waitForConnected(timeoutMs);
    // abort() drops the socket at once rather than closing it gracefully, since only whether the
    // connection succeeded matters.
    socket.abort();
    return connected;
}

std::optional<QString> watchdogVerdict(const WatchdogSettings& settings, const ReachProbe& probe)
{
    if (settings.checkEcho && !probe(settings.host, kEchoPort, kEchoTimeoutMs)) {
        WriteLog(QStringLiteral("EchoToDBCheck"), QStringLiteral("无法连接 %1 的 echo 服务").arg(settings.host));
        return QStringLiteral("系统检测到网络连接不稳定，网络连接已断开，程序将退出，等待网络稳定后，再登录!");
    }
    if (settings.checkPort) {
        bool ok = false;
        const uint port = settings.port.trimmed().toUInt(&ok);
        // Port text that is not a number from 1 to 65535 skips the port check for this round and
        // logs it, rather than counting as a lost server.
        if (!ok || port == 0 || port > 65535) {
            WriteLog(QStringLiteral("telnetToDBCheck"), QStringLiteral("端口 \"%1\" 无效，不检测").arg(settings.port));
            return std::nullopt;
        }
        if (!probe(settings.host, quint16(port), kPortTimeoutMs)) {
            WriteLog(QStringLiteral("telnetToDBCheck"), QStringLiteral("无法连接 %1:%2").arg(settings.host).arg(port));
            return QStringLiteral("系统检测到服务器连接异常，程序将退出，等待正常后，再登录");
        }
    }
    return std::nullopt;
}

ConnectionWatchdog::ConnectionWatchdog(WatchdogSettings settings, ReachProbe probe, int intervalMs, QObject* parent)
    : QObject(parent), settings_(std::move(settings)), probe_(std::move(probe)), intervalMs_(intervalMs)
{
}

ConnectionWatchdog::~ConnectionWatchdog()
{
    // quit() ends the event loop, and finished then deletes the timer. wait() ensures no tick
    // still reads settings_ or probe_ while the members are destroyed.
    if (thread_) {
        thread_->quit();
        thread_->wait();
    }
}

void ConnectionWatchdog::start()
{
    if (!settings_.enabled() || thread_)
        return;
    // The thread is parented to the watchdog. The timer has no parent so that it can be moved to
    // the thread, and it is deleted there when the thread finishes.
    thread_ = new QThread(this);
    thread_->setObjectName(QStringLiteral("timerconnect"));
    auto* timer = new QTimer;
    timer->setInterval(intervalMs_);
    timer->moveToThread(thread_);
    connect(thread_, &QThread::started, timer, qOverload<>(&QTimer::start));
    connect(thread_, &QThread::finished, timer, &QObject::deleteLater);
    // The tick runs on the watchdog's thread; the report crosses to the owner's thread.
    connect(timer, &QTimer::timeout, timer, [this, timer] {
        if (const std::optional<QString> message = watchdogVerdict(settings_, probe_)) {
            // Stopping before reporting means later ticks cannot report a second failure.
            timer->stop();
            QMetaObject::invokeMethod(
                this, [this, text = *message] { emit connectionLost(text); }, Qt::QueuedConnection);
        }
    });
    thread_->start();
}

}  // namespace rezori
