#pragma once

#include <QObject>
#include <QString>
#include <QTcpSocket>

namespace rezori {

// A TCP client that sends texts to one peer as GBK bytes, without a
// terminator, never blocking: connecting and writing finish in the event
// loop, and what happens is told by the signals. Replies are not read.
// Closing (also by destruction) drops the connection at once.
class TcpTextClient : public QObject {
    Q_OBJECT

public:
    explicit TcpTextClient(QObject* parent = nullptr);
    ~TcpTextClient() override;

    void setPeer(const QString& host, quint16 port);
    QString host() const { return host_; }
    quint16 port() const { return port_; }

    // Starts connecting unless the link is connecting or connected.
    void open();
    void close();
    bool isConnected() const;
    bool isConnecting() const;

    // Queues the text for sending; false when the link is not connected.
    bool write(const QString& text);

signals:
    // Looking up the host, then connecting: may come twice an attempt.
    void connecting();
    void connected();
    // The link went back to unconnected, after connecting or connected.
    void disconnected();
    // The link could not be made: refused, unreachable, unknown host.
    void connectFailed(const QString& reason);
    // The connected link broke for another reason than the peer closing it.
    void sendFailed(const QString& reason);

private:
    void stateChanged(QAbstractSocket::SocketState state);
    void errorOccurred(QAbstractSocket::SocketError error);

    QTcpSocket socket_;
    QString host_;
    quint16 port_ = 0;
    bool reachedPeer_ = false;  // since the last open()
};

}  // namespace rezori
