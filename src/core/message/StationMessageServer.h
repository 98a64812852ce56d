#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

class QLocalSocket;

namespace rezori {

class RecordSplitter;

// The workstation's end of the station's message socket. Outside programs
// connect to it to deliver what they sent the Windows workstation as
// copy-data texts and window messages (see MessageRecord.h). The socket is
// open to this user only, and connections of other users are closed.
class StationMessageServer : public QObject {
    Q_OBJECT

public:
    explicit StationMessageServer(QObject* parent = nullptr);

    // Listens on the socket name. A socket left by a crashed run is removed
    // first. Returns false, without listening, when a live workstation
    // already answers on the name. Throws Error (Socket) when the socket
    // cannot be opened.
    bool listen(const QString& socketName);

    bool isListening() const { return server_.isListening(); }
    QString fullServerName() const { return server_.fullServerName(); }

signals:
    void copyDataReceived(const QString& text);
    void windowMessageReceived(int code, const QString& argument);

private:
    void acceptConnections();
    void readRecords(QLocalSocket& connection, RecordSplitter& splitter);

    QLocalServer server_;
};

}  // namespace rezori
