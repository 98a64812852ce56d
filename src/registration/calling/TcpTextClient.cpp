/*
 * Wraps a QTcpSocket held by value and turns its state changes and errors into the client's own
 * signals; the constructor routes them to stateChanged and errorOccurred. open() connects to
 * whatever setPeer() stored last. reachedPeer_ is reset by open() and set on reaching
 * ConnectedState, and it decides whether a later error is reported as connectFailed or as
 * sendFailed.
 */
#include "registration/calling/TcpTextClient.h"

#include "core/text/GbkCodec.h"

namespace rezori {

TcpTextClient::TcpTextClient(QObject* parent) : QObject(parent)
{
    connect(&socket_, &QAbstractSocket::stateChanged, this, &TcpTextClient::stateChanged);
    connect(&socket_, &QAbstractSocket::errorOccurred, this, &TcpTextClient::errorOccurred);
    // Replies are not part of the exchange; they are read and discarded so
    // that they do not pile up.
    connect(&socket_, &QIODevice::readyRead, this, [this] { socket_.readAll(); });
}

TcpTextClient::~TcpTextClient()
{
    // The socket's own destruction drops the connection; its owners are
    // going away and are not told.
    disconnect(&socket_, nullptr, this, nullptr);
}

void TcpTextClient::setPeer(const QString& host, quint16 port)
{
    host_ = host.trimmed();
    port_ = port;
}

void TcpTextClient::open()
{
    // A second open() while looking up, connecting or connected is ignored, so the attempt already
    // under way is not disturbed.
    if (socket_.state() != QAbstractSocket::UnconnectedState)
        return;
    // Cleared so that an error before this attempt connects reports connectFailed, not a
    // sendFailed carried over from an earlier connection.
    reachedPeer_ = false;
    socket_.connectToHost(host_, port_);
}

void TcpTextClient::close()
{
    socket_.abort();
}

bool TcpTextClient::isConnected() const
{
    return socket_.state() == QAbstractSocket::ConnectedState;
}

bool TcpTextClient::isConnecting() const
{
    const QAbstractSocket::SocketState state = socket_.state();
    return state == QAbstractSocket::HostLookupState || state == QAbstractSocket::ConnectingState;
}

bool TcpTextClient::write(const QString& text)
{
    if (!isConnected())
        return false;
    const QByteArray bytes = encodeGbk(text);
    // QTcpSocket::write only buffers the bytes and returns -1 on error; anything short of the
    // whole encoded text counts as failure.
    return socket_.write(bytes) == bytes.size();
}

void TcpTextClient::stateChanged(QAbstractSocket::SocketState state)
{
    switch (state) {
    case QAbstractSocket::HostLookupState:
    case QAbstractSocket::ConnectingState:
        emit connecting();
        break;
    case QAbstractSocket::ConnectedState:
        reachedPeer_ = true;
        emit connected();
        break;
    case QAbstractSocket::UnconnectedState:
        emit disconnected();
        break;
    default:
        break;
    }
}

void TcpTextClient::errorOccurred(QAbstractSocket::SocketError error)
{
    if (error == QAbstractSocket::RemoteHostClosedError)
        return;  // a disconnect, told by disconnected()
    if (reachedPeer_)
        emit sendFailed(socket_.errorString());
    else
        emit connectFailed(socket_.errorString());
}

}  // namespace rezori
