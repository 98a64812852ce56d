/*
 * Tests StationMessageServer and StationMessageClient over a local socket. Each test gets a socket
 * name unique to the process and the test. Signals are collected into vectors. The tests either
 * write raw bytes as an outside program would, or use the client. They then run the event loop
 * until the expected signals have arrived or a deadline passes. The tests cover record splitting
 * across writes, dropping oversized records, socket permissions, refusing a second server, and
 * replacing a stale socket file.
 */
#include "core/message/StationMessageServer.h"

#include "core/Error.h"
#include "core/message/MessageRecord.h"
#include "core/message/StationMessageClient.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace rezori {
namespace {

using namespace std::chrono_literals;

QString uniqueSocketName()
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps parallel test runs apart. The test name keeps tests in one run apart.
    return QStringLiteral("rezorius-test-%1-%2").arg(::getpid()).arg(QString::fromLatin1(test->name()));
}

// Runs the event loop until the condition holds or the time is up.
bool pumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 3s)
{
    const QDeadlineTimer deadline(timeout);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // The condition is checked once more after the deadline, so a change during the last pump
    // still counts.
    return condition();
}

void pumpFor(std::chrono::milliseconds time)
{
    // A condition that never holds turns pumpUntil into a plain wait that keeps handling events.
    pumpUntil([] { return false; }, time);
}

class StationMessageServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        name_ = uniqueSocketName();
        // The handlers are connected before listen, so no record can arrive unobserved.
        QObject::connect(
            &server_, &StationMessageServer::copyDataReceived, [this](const QString& text) { texts_.push_back(text); });
        QObject::connect(
            &server_, &StationMessageServer::windowMessageReceived, [this](int code, const QString& argument) {
                codes_.push_back(code);
                arguments_.push_back(argument);
            });
        ASSERT_TRUE(server_.listen(name_));
    }

    // A connection that writes raw bytes, as an outside program might.
    std::unique_ptr<QLocalSocket> connectRaw()
    {
        auto socket = std::make_unique<QLocalSocket>();
        socket->connectToServer(name_);
        EXPECT_TRUE(socket->waitForConnected(1000));
        return socket;
    }

    QString name_;
    StationMessageServer server_;
    std::vector<QString> texts_;
    std::vector<int> codes_;
    std::vector<QString> arguments_;
};

TEST_F(StationMessageServerTest, ReadsEveryRecordOfOneWriteInOrder)
{
    auto peer = connectRaw();
    // "张三" in GBK, a window message of an unknown code, then "tietu".
    peer->write(QByteArray("\xD5\xC5\xC8\xFD\0"
                           "\x1BWM_USER+999\0"
                           "tietu\0",
        24));

    ASSERT_TRUE(pumpUntil([&] { return texts_.size() == 2; }));
    EXPECT_EQ(texts_, (std::vector<QString> {"张三", "tietu"}));
    EXPECT_TRUE(codes_.empty());
}

TEST_F(StationMessageServerTest, JoinsARecordSplitAcrossWrites)
{
    auto peer = connectRaw();
    const QByteArray record = encodeCopyDataRecord("LouFi#xm_张三");
    peer->write(record.left(10));  // cuts "张" in half
    // Within 100 ms of event handling, half a record must produce nothing.
    pumpFor(100ms);
    EXPECT_TRUE(texts_.empty());

    peer->write(record.mid(10));
    ASSERT_TRUE(pumpUntil([&] { return !texts_.empty(); }));
    EXPECT_EQ(texts_, std::vector<QString> {"LouFi#xm_张三"});
}

TEST_F(StationMessageServerTest, ReceivesWhatTheClientSends)
{
    EXPECT_TRUE(StationMessageClient::send(name_, "LouFi#xm_张三#xb_男#jcbj_zy"));
    EXPECT_TRUE(StationMessageClient::sendWindowMessage(name_, 101));
    EXPECT_TRUE(StationMessageClient::sendWindowMessage(name_, 102, QStringLiteral("4711")));

    ASSERT_TRUE(pumpUntil([&] { return texts_.size() == 1 && codes_.size() == 2; }));
    EXPECT_EQ(texts_.front(), "LouFi#xm_张三#xb_男#jcbj_zy");
    EXPECT_EQ(codes_, (std::vector<int> {101, 102}));
    EXPECT_EQ(arguments_, (std::vector<QString> {QString(), QStringLiteral("4711")}));
}

TEST_F(StationMessageServerTest, DropsAnOversizedRecordAndClosesTheConnection)
{
    auto peer = connectRaw();
    // The valid "after" record behind the oversized one must not be delivered, since the
    // connection is closed.
    peer->write(QByteArray(kMaxRecordBytes + 1, 'a') + '\0' + "after" + '\0');

    EXPECT_TRUE(pumpUntil([&] { return peer->state() == QLocalSocket::UnconnectedState; }));
    pumpFor(50ms);
    EXPECT_TRUE(texts_.empty());

    EXPECT_TRUE(StationMessageClient::send(name_, "next"));  // other connections go on
    EXPECT_TRUE(pumpUntil([&] { return texts_ == std::vector<QString> {"next"}; }));
}

TEST_F(StationMessageServerTest, TheSocketIsOpenToThisUserOnly)
{
    const QFile::Permissions othersAndGroup = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    // No group or other bits may be set on the socket file.
    EXPECT_EQ(QFileInfo(server_.fullServerName()).permissions() & othersAndGroup, QFile::Permissions());
}

TEST_F(StationMessageServerTest, ASecondServerIsRefusedWhileTheFirstLives)
{
    StationMessageServer second;
    // Listening on the name of a live server fails instead of taking it over, and the first server
    // keeps receiving.
    EXPECT_FALSE(second.listen(name_));
    EXPECT_FALSE(second.isListening());

    EXPECT_TRUE(StationMessageClient::send(name_, "still here"));
    EXPECT_TRUE(pumpUntil([&] { return texts_.size() == 1; }));
}

TEST(StationMessageServerStartTest, ReplacesTheSocketLeftByACrashedRun)
{
    const QString name = uniqueSocketName();
    const QByteArray path = QFile::encodeName(QDir(QDir::tempPath()).filePath(name));
    {  // a socket file that nobody listens on any more
        // Binding and closing without listening leaves a socket file that refuses connections, so
        // the send below fails.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        // The address is zero-initialised and the copy stops one byte short, so the path stays
        // NUL-terminated.
        std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
    }
    EXPECT_FALSE(StationMessageClient::send(name, "lost"));

    StationMessageServer server;
    std::vector<QString> texts;
    QObject::connect(
        &server, &StationMessageServer::copyDataReceived, [&](const QString& text) { texts.push_back(text); });
    // listen must succeed by replacing the stale file, and the client must then reach the new
    // server.
    ASSERT_TRUE(server.listen(name));
    EXPECT_TRUE(StationMessageClient::send(name, "found"));
    EXPECT_TRUE(pumpUntil([&] { return texts == std::vector<QString> {"found"}; }));
}

TEST(StationMessageClientTest, ReportsThatNobodyListens)
{
    // With nobody listening, both sends return false within the 500 ms timeout.
    EXPECT_FALSE(StationMessageClient::send(uniqueSocketName(), "hello", 500ms));
    EXPECT_FALSE(StationMessageClient::sendWindowMessage(uniqueSocketName(), 101, {}, 500ms));
    // Code 100 throws Error even though nobody listens, so the code is checked before any missing
    // listener can be reported.
    EXPECT_THROW(StationMessageClient::sendWindowMessage(uniqueSocketName(), 100), Error);
}

}  // namespace
}  // namespace rezori
