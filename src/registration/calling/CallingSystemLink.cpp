/*
 * Keeps the link to the calling system: a TCP client with a timer-driven reconnect loop, and a UDP
 * socket aimed at port + 1. The useUdp flag picks the transport for each send. TcpTextClient's
 * signals drive the status text, the log and the reconnect timer. start and keepReconnecting start
 * the timer, and keepReconnecting does so only while enabled and neither connected nor connecting.
 * Two "told" flags limit user messages to one per outage: a connection resets both, and a datagram
 * that goes out resets the send flag. The UDP peer is resolved at construction and again for each
 * new host, possibly in the background.
 */
#include "registration/calling/CallingSystemLink.h"

#include "core/config/ConfigKey.h"
#include "core/log/DailyLog.h"
#include "core/text/GbkCodec.h"
#include "registration/calling/CallingKeys.h"

#include <QHostInfo>

namespace rezori {

namespace {

const QString kLogTitle = QStringLiteral("叫号系统");
const QString kDisabled = QStringLiteral("禁用叫号系统");
const QString kConnecting = QStringLiteral("正在联接到叫号屏..");
const QString kConnected = QStringLiteral("已联接到叫号屏");
const QString kDisconnected = QStringLiteral("已断开叫号屏");
const QString kConnectFailed = QStringLiteral("连接到叫号系统失败!");
const QString kSendFailed = QStringLiteral("发送数据出错，请检查通讯参数!");
const QString kEmpty = QStringLiteral("发送内容为空，抛弃！");

quint16 portOf(int value, int fallback)
{
    // Zero, negative values and values above 65535 give the fallback.
    return value > 0 && value <= 65535 ? static_cast<quint16>(value) : static_cast<quint16>(fallback);
}

}  // namespace

CallingSystemSettings CallingSystemSettings::read(TSystemParams& params)
{
    CallingSystemSettings settings;
    settings.host = readString(params, keys::CallingSystemIp);
    settings.port = portOf(readInteger(params, keys::CallingSystemPort), 8192);
    settings.enabled = readBool(params, keys::UseCallingSystem);
    settings.useUdp = readBool(params, keys::CallingUsesUdp);
    return settings;
}

CallingSystemLink::CallingSystemLink(CallingSystemSettings settings, QObject* parent)
    : QObject(parent), settings_(std::move(settings))
{
    tcp_.setPeer(settings_.host, settings_.port);
    reconnectTimer_.setInterval(settings_.reconnectInterval);
    // Each tick makes one connection attempt. The connecting and connected handlers stop the timer
    // again.
    connect(&reconnectTimer_, &QTimer::timeout, &tcp_, &TcpTextClient::open);

    connect(&tcp_, &TcpTextClient::connecting, this, [this] {
        reconnectTimer_.stop();
        setStatus(kConnecting);
    });
    connect(&tcp_, &TcpTextClient::connected, this, [this] {
        reconnectTimer_.stop();
        // A connection ends the outage, so the next failure of either kind is logged and told
        // again.
        connectFailureTold_ = false;
        sendFailureTold_ = false;
        wasConnected_ = true;
        WriteLog(kLogTitle,
            kConnected + QStringLiteral(" ") + settings_.host + QLatin1Char(':') + QString::number(settings_.port));
        setStatus(kConnected);
    });
    connect(&tcp_, &TcpTextClient::disconnected, this, [this] {
        // wasConnected_ keeps a disconnect that was not preceded by a connection out of the log.
        if (wasConnected_)
            WriteLog(kLogTitle, kDisconnected);
        wasConnected_ = false;
        setStatus(kDisconnected);
        keepReconnecting();
    });
    connect(&tcp_, &TcpTextClient::connectFailed, this, &CallingSystemLink::connectFailed);
    connect(&tcp_, &TcpTextClient::sendFailed, this, [this](const QString& reason) { sendFailed(reason); });

    connect(&udp_, &QAbstractSocket::errorOccurred, this,
        [this] { WriteLog(kLogTitle, QStringLiteral("AstatusText:") + udp_.errorString()); });
    // Resolved at construction so that UDP sends do not depend on the TCP connection.
    resolveUdpPeer();
}

void CallingSystemLink::start()
{
    if (!settings_.enabled) {
        setStatus(kDisabled);
        return;
    }
    // The timer starts before the attempt. The connecting signal stops it while that attempt runs.
    reconnectTimer_.start();
    tcp_.open();
}

void CallingSystemLink::connectNow()
{
    tcp_.open();
}

void CallingSystemLink::applySettings(const CallingSystemSettings& settings)
{
    const bool newPeer = settings.host.trimmed() != settings_.host.trimmed() || settings.port != settings_.port;
    if (!newPeer && settings.enabled == settings_.enabled)
        return;
    settings_.host = settings.host;
    settings_.port = settings.port;
    settings_.enabled = settings.enabled;
    // The timer is stopped so that start() decides afresh. When only the switch changed, the TCP
    // client is not closed here.
    reconnectTimer_.stop();
    if (newPeer) {
        tcp_.close();
        tcp_.setPeer(settings_.host, settings_.port);
        resolveUdpPeer();
    }
    start();
}

bool CallingSystemLink::connected() const
{
    return tcp_.isConnected();
}

void CallingSystemLink::setUseUdp(bool useUdp)
{
    settings_.useUdp = useUdp;
}

SendOutcome CallingSystemLink::send(const QString& text)
{
    // Blank text is dropped before the transport is chosen, so this holds for UDP too.
    if (text.trimmed().isEmpty()) {
        emit userMessage(kEmpty);
        return SendOutcome::Dropped;
    }
    if (settings_.useUdp)
        return sendByUdp(text);
    if (!tcp_.write(text)) {
        const SendOutcome outcome = sendFailed(QStringLiteral("未联接"));
        // The open starts an attempt at once, but the text itself is not kept for later.
        tcp_.open();
        return outcome;
    }
    return SendOutcome::Sent;
}

SendOutcome CallingSystemLink::sendByUdp(const QString& text)
{
    // Port 65535 is refused because port + 1 would not fit in quint16. A null peer means the host
    // has not resolved.
    if (udpPeer_.isNull() || settings_.port == 65535)
        return sendFailed(QStringLiteral("UDP地址无效: ") + settings_.host);
    const QByteArray bytes = encodeGbk(text);
    // A short write counts as a failure, the same as an error.
    if (udp_.writeDatagram(bytes, udpPeer_, static_cast<quint16>(settings_.port + 1)) != bytes.size())
        return sendFailed(udp_.errorString());
    // For UDP only a datagram that goes out ends the send outage. For TCP the connected handler
    // does this.
    sendFailureTold_ = false;
    return SendOutcome::Sent;
}

SendOutcome CallingSystemLink::sendFailed(const QString& reason)
{
    WriteLog(kLogTitle, kSendFailed + QLatin1Char(' ') + reason);
    if (!sendFailureTold_) {
        sendFailureTold_ = true;
        emit userMessage(kSendFailed);
    }
    // Any failed send, a UDP one included, can restart the TCP reconnect loop.
    keepReconnecting();
    return SendOutcome::Failed;
}

void CallingSystemLink::connectFailed(const QString& reason)
{
    // Later connect failures in the same outage are neither logged nor told.
    if (connectFailureTold_)
        return;
    connectFailureTold_ = true;
    WriteLog(kLogTitle,
        kConnectFailed + QLatin1Char(' ') + settings_.host + QLatin1Char(':') + QString::number(settings_.port)
            + QLatin1Char(' ') + reason);
    emit userMessage(kConnectFailed);
}

void CallingSystemLink::setStatus(const QString& status)
{
    // An unchanged text emits nothing, so repeated disconnects do not repeat the status signal.
    if (status == status_)
        return;
    status_ = status;
    emit statusChanged(status_);
}

void CallingSystemLink::keepReconnecting()
{
    // The timer is not restarted while it is active, so repeated failures do not push its next
    // tick back.
    if (settings_.enabled && !tcp_.isConnected() && !tcp_.isConnecting() && !reconnectTimer_.isActive())
        reconnectTimer_.start();
}

void CallingSystemLink::resolveUdpPeer()
{
    // A literal IP address is taken at once. Only a host name goes on to the background lookup.
    if (udpPeer_.setAddress(settings_.host.trimmed()))
        return;
    // A host name: looked up once, in the background.
    QHostInfo::lookupHost(settings_.host.trimmed(), this, [this](const QHostInfo& info) {
        // The first address returned is used. When there is none, only the error is logged.
        if (!info.addresses().isEmpty())
            udpPeer_ = info.addresses().constFirst();
        else
            WriteLog(kLogTitle, QStringLiteral("AstatusText:") + info.errorString());
    });
}

}  // namespace rezori
