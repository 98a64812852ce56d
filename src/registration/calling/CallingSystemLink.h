#pragma once

#include "registration/calling/SendOutcome.h"
#include "registration/calling/TcpTextClient.h"

#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUdpSocket>
#include <chrono>

namespace rezori {

class TSystemParams;

struct CallingSystemSettings {
    QString host;
    quint16 port = 8192;  // TCP; UDP goes to port + 1
    bool enabled = false;  // "B_useJH": connect at start and keep reconnecting
    bool useUdp = true;  // "Check_UseUdp"
    std::chrono::milliseconds reconnectInterval {5000};

    static CallingSystemSettings read(TSystemParams& params);
};

// The link to the hospital's calling system: a TCP client to host:port and
// UDP datagrams to host:port + 1, texts as GBK bytes without terminator.
//
// While enabled, the link connects at start and, whenever it is not
// connected (a failed attempt, a lost connection, a failed send), tries
// again every reconnect interval until it connects. A send by TCP while the
// link is not connected fails at once (a call is not announced late) and
// starts a connection attempt. Connect failures and send failures are each
// told to the user once per outage: from the first failure until the link
// next connects (for UDP: until a datagram goes out again).
class CallingSystemLink : public QObject {
    Q_OBJECT

public:
    explicit CallingSystemLink(CallingSystemSettings settings, QObject* parent = nullptr);

    // Enabled: connects and keeps the reconnect timer running until the link
    // is connecting or connected. Disabled: the status is "禁用叫号系统".
    void start();
    // "连接叫号系统": a connection attempt now.
    void connectNow();
    // New address, port or switch from the settings dialog: a new peer is
    // connected afresh, the switch takes effect as at start. The UDP choice
    // stays the queue window's.
    void applySettings(const CallingSystemSettings& settings);

    bool connected() const;
    void setUseUdp(bool useUdp);
    bool useUdp() const { return settings_.useUdp; }
    QString status() const { return status_; }

    // Blank text: dropped, "发送内容为空，抛弃！". By UDP one datagram; by TCP
    // written when connected. Failed: "发送数据出错，请检查通讯参数!".
    SendOutcome send(const QString& text);

signals:
    // The status pane's text.
    void statusChanged(const QString& status);
    // A text for the user's eyes.
    void userMessage(const QString& message);

private:
    SendOutcome sendByUdp(const QString& text);
    SendOutcome sendFailed(const QString& reason);
    void connectFailed(const QString& reason);
    void setStatus(const QString& status);
    void keepReconnecting();
    void resolveUdpPeer();

    CallingSystemSettings settings_;
    TcpTextClient tcp_;
    QUdpSocket udp_;
    QHostAddress udpPeer_;
    QTimer reconnectTimer_;
    QString status_;
    bool connectFailureTold_ = false;
    bool sendFailureTold_ = false;
    bool wasConnected_ = false;
};

}  // namespace rezori
