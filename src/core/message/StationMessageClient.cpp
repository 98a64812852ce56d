/*
 * Sends one record for each call over a new local socket connection, with a single deadline spread
 * over connecting and writing. Encoding errors throw before any connection is made.
 */
#include "core/message/StationMessageClient.h"

#include "core/Error.h"
#include "core/message/MessageRecord.h"
#include "core/message/PeerCredentials.h"

#include <QDeadlineTimer>
#include <QLocalSocket>

namespace rezori {
namespace {

int remainingMs(const QDeadlineTimer& deadline)
{
    // remainingTime gives -1 for a deadline that never expires, which Qt's wait calls take as no
    // limit.
    return static_cast<int>(deadline.remainingTime());
}

bool deliver(const QString& socketName, const QByteArray& record, std::chrono::milliseconds timeout)
{
    const QDeadlineTimer deadline(timeout);
    QLocalSocket socket;
    socket.connectToServer(socketName, QIODevice::WriteOnly);
    // The peer is checked before any byte is written, so a socket of another user receives
    // nothing.
    if (!socket.waitForConnected(remainingMs(deadline)) || !isPeerOfSameUser(socket.socketDescriptor()))
        return false;
    socket.write(record);
    // One wait may flush only part of the record; each retry gets only what is left of the
    // deadline.
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(remainingMs(deadline)))
            return false;
    }
    socket.disconnectFromServer();
    return true;
}

}  // namespace

bool StationMessageClient::send(const QString& socketName, const QString& text, std::chrono::milliseconds timeout)
{
    return deliver(socketName, encodeCopyDataRecord(text), timeout);
}

bool StationMessageClient::sendWindowMessage(
    const QString& socketName, int code, const QString& argument, std::chrono::milliseconds timeout)
{
    // The code is checked before connecting, so an unknown one throws without touching the socket.
    const std::optional<WindowMessageCode> known = windowMessageCodeFrom(code);
    if (!known)
        throw Error(ErrorCode::InvalidArgument, QStringLiteral("未知的窗口消息 WM_USER+%1").arg(code));
    return deliver(socketName, encodeWindowMessageRecord(*known, argument), timeout);
}

}  // namespace rezori
