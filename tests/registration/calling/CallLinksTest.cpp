#include "registration/calling/CallTexts.h"
#include "registration/calling/CallingSystemLink.h"
#include "registration/calling/RoomScreenLink.h"

#include "core/text/QtPrinters.h"

#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUdpSocket>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace rezori {
namespace {

using namespace std::chrono_literals;

const QHostAddress kLocal = QHostAddress::LocalHost;
// These exact user-message texts are counted from the signal spies, so any change to the wording
// breaks the counts.
const QString kSendFailed = QStringLiteral("发送数据出错，请检查通讯参数!");
const QString kConnectFailed = QStringLiteral("连接到叫号系统失败!");

// "ZDHJ^ZDID:17^PDHM:A012^NAME:张三^ZSNM:超声一室" as the calling system reads it.
const QByteArray kCallBytes
    = QByteArray("ZDHJ^ZDID:17^PDHM:A012^NAME:") + "\xd5\xc5\xc8\xfd" + "^ZSNM:" + "\xb3\xac\xc9\xf9\xd2\xbb\xca\xd2";

QString call()
{
    // The expected wire form of this call is kCallBytes.
    return callMessage(17, QStringLiteral("A012"), QStringLiteral("张三"), QStringLiteral("超声一室"));
}

bool waitFor(const std::function<bool()>& condition)
{
    // qWaitFor processes events while it waits and returns false after 5000 ms, so a stuck
    // condition fails the ASSERT rather than hanging the run.
    return QTest::qWaitFor(condition, 5000);
}

int count(const QSignalSpy& spy, const QString& text)
{
    // Counts only the emissions whose first argument equals text, so a message sent once can be
    // told apart from one that repeats.
    int n = 0;
    for (const QList<QVariant>& arguments : spy)
        n += arguments.value(0).toString() == text ? 1 : 0;
    return n;
}

// A listening peer on 127.0.0.1 that keeps what it receives.
class Peer {
public:
    // Port 0 lets the system choose a port. Calling listen(port) after stop() reopens the same
    // port so a link can reconnect to it.
    bool listen(quint16 port = 0)
    {
        server_ = std::make_unique<QTcpServer>();
        QObject::connect(server_.get(), &QTcpServer::newConnection, server_.get(), [this] {
            // Each new connection replaces the kept socket, so only the latest accepted connection
            // is held.
            while (QTcpSocket* socket = server_->nextPendingConnection()) {
                socket->setParent(nullptr);  // owned here, not by the server
                socket_.reset(socket);
                QObject::connect(
                    socket, &QIODevice::readyRead, socket, [this, socket] { received += socket->readAll(); });
            }
        });
        return server_->listen(kLocal, port);
    }

    // The peer goes away: its connection and its listening port close.
    void stop()
    {
        // The connection closes first, then the listening port.
        socket_.reset();
        server_.reset();
    }

    quint16 port() const { return server_->serverPort(); }
    bool accepted() const { return socket_ != nullptr; }

    QByteArray received;

private:
    std::unique_ptr<QTcpServer> server_;
    std::unique_ptr<QTcpSocket> socket_;
};

// A free TCP port nobody listens on.
quint16 closedPort()
{
    // The server is destroyed on return, so nothing listens on the returned port afterwards.
    QTcpServer server;
    server.listen(kLocal, 0);
    return server.serverPort();
}

CallingSystemSettings tcpSettings(quint16 port)
{
    CallingSystemSettings settings;
    settings.host = QStringLiteral("127.0.0.1");
    settings.port = port;
    settings.enabled = true;
    settings.useUdp = false;
    // The short reconnect interval lets the reconnect tests finish within their waits of 60 to 200
    // ms.
    settings.reconnectInterval = 50ms;
    return settings;
}

TEST(CallingSystemLinkTest, TcpCallsArriveAsGbkBytesAndRepeatIdentically)
{
    Peer peer;
    ASSERT_TRUE(peer.listen());
    CallingSystemLink link(tcpSettings(peer.port()));
    QSignalSpy status(&link, &CallingSystemLink::statusChanged);
    link.start();
    ASSERT_TRUE(waitFor([&] { return link.connected() && peer.accepted(); }));
    // The first status emitted is the connecting text, and the status after connecting is the
    // connected text.
    EXPECT_EQ(status.first().value(0).toString(), QStringLiteral("正在联接到叫号屏.."));
    EXPECT_EQ(link.status(), QStringLiteral("已联接到叫号屏"));

    EXPECT_EQ(link.send(call()), SendOutcome::Sent);
    EXPECT_EQ(link.send(call()), SendOutcome::Sent);
    EXPECT_EQ(link.send(voiceMessage(QStringLiteral("张三"))), SendOutcome::Sent);
    // Both calls produce identical bytes, and the voice message is sent as HINT followed by the
    // encoded name.
    const QByteArray expected = kCallBytes + kCallBytes + "HINT\xd5\xc5\xc8\xfd";
    EXPECT_TRUE(waitFor([&] { return peer.received.size() >= expected.size(); }));
    EXPECT_EQ(peer.received, expected);
}

TEST(CallingSystemLinkTest, UdpCallsGoToThePortAfterTheTcpPort)
{
    QUdpSocket receiver;
    ASSERT_TRUE(receiver.bind(kLocal, 0));
    // The receiver is bound on port P and the settings use P-1, so the UDP datagrams arriving at
    // the receiver show they go to the configured port plus one. Sends succeed even with enabled
    // false.
    CallingSystemSettings settings = tcpSettings(receiver.localPort() - 1);
    settings.enabled = false;
    settings.useUdp = true;
    CallingSystemLink link(settings);

    EXPECT_EQ(link.send(call()), SendOutcome::Sent);
    EXPECT_EQ(link.send(call()), SendOutcome::Sent);
    QList<QByteArray> datagrams;
    // Each poll drains every pending datagram, until at least two have been collected.
    EXPECT_TRUE(waitFor([&] {
        while (receiver.hasPendingDatagrams())
            datagrams.append(receiver.receiveDatagram().data());
        return datagrams.size() >= 2;
    }));
    EXPECT_EQ(datagrams, (QList<QByteArray> {kCallBytes, kCallBytes}));
}

TEST(CallingSystemLinkTest, BlankTextsAreDroppedAndADisabledLinkSaysSo)
{
    CallingSystemSettings settings = tcpSettings(closedPort());
    settings.enabled = false;
    CallingSystemLink link(settings);
    QSignalSpy messages(&link, &CallingSystemLink::userMessage);
    link.start();
    EXPECT_EQ(link.status(), QStringLiteral("禁用叫号系统"));
    // Whitespace-only text is dropped and reported exactly once, while the link still reports
    // itself as disabled.
    EXPECT_EQ(link.send(QStringLiteral(" \t ")), SendOutcome::Dropped);
    EXPECT_EQ(count(messages, QStringLiteral("发送内容为空，抛弃！")), 1);
}

TEST(CallingSystemLinkTest, ReconnectsAfterThePeerRestarts)
{
    Peer peer;
    ASSERT_TRUE(peer.listen());
    const quint16 port = peer.port();
    CallingSystemLink link(tcpSettings(port));
    link.start();
    ASSERT_TRUE(waitFor([&] { return link.connected(); }));

    // Stopping the peer closes the connection. The link notices the disconnect and reports its
    // disconnected status.
    peer.stop();
    ASSERT_TRUE(waitFor([&] { return !link.connected(); }));
    EXPECT_EQ(link.status(), QStringLiteral("已断开叫号屏"));
    QTest::qWait(200);  // a few failed attempts while the peer is away

    // The same port is reopened, and the reconnect timer finds it without any call from the test.
    ASSERT_TRUE(peer.listen(port));
    ASSERT_TRUE(waitFor([&] { return link.connected() && peer.accepted(); }));
    EXPECT_EQ(link.status(), QStringLiteral("已联接到叫号屏"));
    EXPECT_EQ(link.send(call()), SendOutcome::Sent);
    EXPECT_TRUE(waitFor([&] { return peer.received == kCallBytes; }));
}

// Every send while the calling system is away fails, but the user hears of
// it once; the next outage is told again.
TEST(CallingSystemLinkTest, FailuresAreToldOncePerOutage)
{
    const quint16 port = closedPort();
    CallingSystemLink link(tcpSettings(port));
    QSignalSpy messages(&link, &CallingSystemLink::userMessage);
    link.start();
    // The failed connection is reported once even though the reconnect timer keeps retrying.
    ASSERT_TRUE(waitFor([&] { return count(messages, kConnectFailed) == 1; }));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(link.send(call()), SendOutcome::Failed);
        QTest::qWait(60);  // the reconnect timer keeps trying
    }
    // Three failed sends during one outage produce a single send-failed message.
    EXPECT_EQ(count(messages, kSendFailed), 1);
    EXPECT_EQ(count(messages, kConnectFailed), 1);

    Peer peer;
    ASSERT_TRUE(peer.listen(port));
    ASSERT_TRUE(waitFor([&] { return link.connected() && peer.accepted(); }));
    EXPECT_EQ(link.send(call()), SendOutcome::Sent);
    EXPECT_TRUE(waitFor([&] { return peer.received == kCallBytes; }));

    // After a successful connection, a new outage reports send failures again: two more failures
    // raise the count from 1 to 2.
    peer.stop();
    ASSERT_TRUE(waitFor([&] { return !link.connected(); }));
    EXPECT_EQ(link.send(call()), SendOutcome::Failed);
    EXPECT_EQ(link.send(call()), SendOutcome::Failed);
    EXPECT_EQ(count(messages, kSendFailed), 2);
}

// The settings dialog switches the link on, then points it elsewhere.
TEST(CallingSystemLinkTest, NewSettingsTakeEffectAtOnce)
{
    Peer first;
    Peer second;
    ASSERT_TRUE(first.listen());
    ASSERT_TRUE(second.listen());
    CallingSystemSettings settings = tcpSettings(first.port());
    settings.enabled = false;
    CallingSystemLink link(settings);
    link.start();
    EXPECT_EQ(link.status(), QStringLiteral("禁用叫号系统"));

    // applySettings on a started link takes effect at once. Enabling it makes it connect, and
    // changing the port moves the connection, so the first peer never receives the call.
    settings.enabled = true;
    link.applySettings(settings);
    ASSERT_TRUE(waitFor([&] { return link.connected() && first.accepted(); }));
    settings.port = second.port();
    link.applySettings(settings);
    ASSERT_TRUE(waitFor([&] { return link.connected() && second.accepted(); }));
    EXPECT_EQ(link.send(call()), SendOutcome::Sent);
    EXPECT_TRUE(waitFor([&] { return second.received == kCallBytes; }));
    EXPECT_TRUE(first.received.isEmpty());
}

RoomScreenSettings screenSettings(quint16 port, bool enabled = true)
{
    // The fields are host, port and enabled, in that order.
    return {QStringLiteral("127.0.0.1"), port, enabled};
}

TEST(RoomScreenLinkTest, SendsTheDoorScreenTextAsGbk)
{
    Peer peer;
    ASSERT_TRUE(peer.listen());
    RoomScreenLink link(screenSettings(peer.port()));
    link.start();
    ASSERT_TRUE(waitFor([&] { return link.connected() && peer.accepted(); }));

    const QString text = QStringLiteral("#WAITOR::NAME=张三&WINID=A001#TIP::祝您健康!#");
    EXPECT_EQ(link.send(text), SendOutcome::Sent);
    const QByteArray expected = QByteArray("#WAITOR::NAME=") + "\xd5\xc5\xc8\xfd"
        + "&WINID=A001#TIP::" + "\xd7\xa3\xc4\xfa\xbd\xa1\xbf\xb5!#";
    EXPECT_TRUE(waitFor([&] { return peer.received == expected; }));
    // Blank text is dropped on the screen link too.
    EXPECT_EQ(link.send(QStringLiteral("  ")), SendOutcome::Dropped);
}

TEST(RoomScreenLinkTest, ATextSentWhileUnconnectedGoesOutOnceConnected)
{
    Peer peer;
    ASSERT_TRUE(peer.listen());
    RoomScreenLink link(screenSettings(peer.port()));  // not started
    // Sending while unconnected returns Pending even without start(). Only the newest pending text
    // goes out once the connection is made, and the older one is never sent.
    EXPECT_EQ(link.send(QStringLiteral("#TIP::older#")), SendOutcome::Pending);
    EXPECT_EQ(link.send(QStringLiteral("#TIP::newest#")), SendOutcome::Pending);
    EXPECT_TRUE(waitFor([&] { return peer.received == "#TIP::newest#"; }));
}

TEST(RoomScreenLinkTest, ASwitchedOffScreenGetsNothingUntilSwitchedOn)
{
    Peer peer;
    ASSERT_TRUE(peer.listen());
    RoomScreenLink link(screenSettings(peer.port(), false));
    link.start();
    // A disabled screen drops the text and makes no connection within 100 ms.
    EXPECT_EQ(link.send(QStringLiteral("#TIP::x#")), SendOutcome::Dropped);
    QTest::qWait(100);
    EXPECT_FALSE(peer.accepted());

    // Enabling the screen through applySettings makes it connect, and later texts are sent.
    link.applySettings(screenSettings(peer.port(), true));
    ASSERT_TRUE(waitFor([&] { return link.connected(); }));
    EXPECT_EQ(link.send(QStringLiteral("#TIP::y#")), SendOutcome::Sent);
    EXPECT_TRUE(waitFor([&] { return peer.received == "#TIP::y#"; }));
}

}  // namespace
}  // namespace rezori
