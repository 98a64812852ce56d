/*
 * Listens on a local socket for this user's outside programs and turns each connection's records
 * into Qt signals. listen takes a lock file, probes for a live server, removes a stale socket and
 * only then listens. Each accepted connection gets its own RecordSplitter, kept by its readyRead
 * handler, so records split across reads are joined. Unknown window messages and overflows are
 * logged, and an overflow aborts the connection.
 */
#include "core/message/StationMessageServer.h"

#include "core/Error.h"
#include "core/log/DailyLog.h"
#include "core/message/MessageRecord.h"
#include "core/message/PeerCredentials.h"

#include <QDir>
#include <QLocalSocket>
#include <QLockFile>
#include <memory>

namespace rezori {
namespace {

constexpr int kProbeTimeoutMs = 1000;
constexpr int kListenLockWaitMs = 5000;

QString logTitle()
{
    return QStringLiteral("站点消息");
}

// Whether a live server accepts connections on the name; a socket file left
// by a crashed run refuses them.
bool anotherServerAnswers(const QString& socketName)
{
    QLocalSocket probe;
    probe.connectToServer(socketName);
    const bool answered = probe.waitForConnected(kProbeTimeoutMs);
    probe.abort();
    return answered;
}

// Serialises probing, removing and listening between workstations that start
// at the same moment, so neither removes the other's fresh socket.
QString listenLockPath(const QString& socketName)
{
    return QDir(QDir::tempPath()).absoluteFilePath(socketName)
        + QStringLiteral(".lock");  // absolute names stay as they are
}

}  // namespace

StationMessageServer::StationMessageServer(QObject* parent) : QObject(parent)
{
    // The socket file is limited to this user; acceptConnections still checks each peer's uid.
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &StationMessageServer::acceptConnections);
}

bool StationMessageServer::listen(const QString& socketName)
{
    // The lock is held until this function returns, after listen, so a workstation starting at the
    // same moment probes a socket that is already live.
    QLockFile lock(listenLockPath(socketName));
    if (!lock.tryLock(kListenLockWaitMs))
        throw Error(ErrorCode::Socket, QStringLiteral("无法锁定站点消息通道 %1").arg(socketName));
    // A live server is left untouched and this one does not listen.
    if (anotherServerAnswers(socketName))
        return false;
    // Removes a leftover socket file that would otherwise make listen fail.
    QLocalServer::removeServer(socketName);
    if (!server_.listen(socketName)) {
        throw Error(
            ErrorCode::Socket, QStringLiteral("无法打开站点消息通道 %1：%2").arg(socketName, server_.errorString()));
    }
    return true;
}

void StationMessageServer::acceptConnections()
{
    // One newConnection signal may stand for several pending connections, so all are taken.
    while (QLocalSocket* connection = server_.nextPendingConnection()) {
        if (!isPeerOfSameUser(connection->socketDescriptor())) {
            WriteLog(logTitle(), QStringLiteral("拒绝了其他用户的连接"));
            connection->abort();
            connection->deleteLater();
            continue;
        }
        // Only the lambda's captures hold the splitter, so it lasts as long as the connection's
        // readyRead link.
        auto splitter = std::make_shared<RecordSplitter>();
        connect(connection, &QLocalSocket::readyRead, this,
            [this, connection, splitter] { readRecords(*connection, *splitter); });
        connect(connection, &QLocalSocket::disconnected, connection, &QObject::deleteLater);
        // Bytes may have arrived before readyRead was connected, so they are read at once.
        readRecords(*connection, *splitter);
    }
}

void StationMessageServer::readRecords(QLocalSocket& connection, RecordSplitter& splitter)
{
    splitter.append(connection.readAll());
    while (const std::optional<QByteArray> record = splitter.takeRecord()) {
        const std::optional<StationMessage> message = decodeRecord(*record);
        if (!message) {
            // Any ESC record that decodes to nothing is logged by at most 32 bytes after the ESC,
            // as Latin-1.
            WriteLog(logTitle(), QStringLiteral("忽略未知的窗口消息：%1").arg(QString::fromLatin1(record->mid(1, 32))));
        } else if (const auto* copyData = std::get_if<CopyDataMessage>(&*message)) {
            emit copyDataReceived(copyData->text);
        } else {
            const WindowMessage& windowMessage = std::get<WindowMessage>(*message);
            emit windowMessageReceived(static_cast<int>(windowMessage.code), windowMessage.argument);
        }
    }
    // Records complete before the oversized one have already been emitted; the rest of the stream
    // is dropped.
    if (splitter.overflowed()) {
        WriteLog(logTitle(), QStringLiteral("消息超过 %1 字节，已丢弃并断开连接").arg(kMaxRecordBytes));
        connection.abort();
    }
}

}  // namespace rezori
