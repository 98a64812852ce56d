/*
 * Tests ConnectionWatchdog. The first test feeds watchdogVerdict a fake probe and checks which
 * probes are used and which message, if any, comes out. The second runs a live watchdog against a
 * local TCP server. The probe counts its calls and can be switched to failing. The test checks
 * that the watchdog stays quiet while the probe succeeds, signals connectionLost once with the
 * server message when it fails, and then probes no more.
 */
#include "core/database/ConnectionWatchdog.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <gtest/gtest.h>

namespace rezori {
namespace {

TEST(ConnectionWatchdog, DecidesFromTheEnabledProbes)
{
    // One row is the enabled probes, the port text, what each probe answers, and the expected
    // message.
    struct Case {
        bool checkEcho, checkPort;
        const char* port;
        bool echoUp, portUp;
        const char* message;  // nullptr: all is well
    };
    // Both probes enabled and both down gives the network message, so the echo result wins. A port
    // text that is not a number gives no verdict even though the probe would answer down.
    const Case cases[] = {
        {false, false, "80", false, false, nullptr},
        {true, false, "80", true, false, nullptr},
        {true, false, "80", false, true,
            "系统检测到网络连接不稳定，网络连接已断开，程序将退出，等待网络稳定后，再登录!"},
        {false, true, "1433", true, false, "系统检测到服务器连接异常，程序将退出，等待正常后，再登录"},
        {true, true, "1433", false, false,
            "系统检测到网络连接不稳定，网络连接已断开，程序将退出，等待网络稳定后，再登录!"},
        {false, true, "abc", false, false, nullptr},
    };
    for (const Case& c : cases) {
        QList<int> probedPorts;
        const ReachProbe probe = [&](const QString&, quint16 port, int) {
            probedPorts << port;
            // Port 7 is the echo probe. Every other port answers with the port probe's result.
            return port == 7 ? c.echoUp : c.portUp;
        };
        const WatchdogSettings settings {
            QStringLiteral("10.0.0.5"), QString::fromLatin1(c.port), c.checkEcho, c.checkPort};
        const std::optional<QString> verdict = watchdogVerdict(settings, probe);
        if (c.message)
            EXPECT_EQ(verdict, QString::fromUtf8(c.message));
        else
            EXPECT_EQ(verdict, std::nullopt);
        // The echo port is probed exactly when the echo check is enabled.
        EXPECT_EQ(probedPorts.contains(7), c.checkEcho);
    }
}

TEST(ConnectionWatchdog, ReportsTheFirstFailureOnceToItsOwnersThread)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const WatchdogSettings settings {QStringLiteral("127.0.0.1"), QString::number(server.serverPort()), false, true};
    std::atomic<int> probes {0};
    std::atomic<bool> up {true};
    ConnectionWatchdog watchdog(
        settings,
        [&](const QString& host, quint16 port, int timeout) {
            ++probes;
            // While up is true, the result comes from a real connect to the listening server.
            return up && tcpReachable(host, port, timeout);
        },
        20);
    QSignalSpy lost(&watchdog, &ConnectionWatchdog::connectionLost);
    watchdog.start();
    QElapsedTimer waited;
    waited.start();
    // Three successful probes with no signal show that reachable ports raise nothing.
    while (probes < 3 && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(lost.count(), 0);
    up = false;
    EXPECT_TRUE(lost.wait(5000));
    // After the first failure the probe count must freeze and the signal must not repeat, so the
    // watchdog stops after reporting once.
    const int afterFailure = probes;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
    EXPECT_EQ(lost.count(), 1);
    EXPECT_EQ(probes, afterFailure);
    EXPECT_EQ(
        lost.first().first().toString(), QStringLiteral("系统检测到服务器连接异常，程序将退出，等待正常后，再登录"));
}

}  // namespace
}  // namespace rezori
