/*
 * Sends door-screen texts over one TCP client and keeps at most one text while disconnected. send
 * writes at once, or stores the newest text in held_ and opens the connection. The connected
 * handler then passes it on through deliverHeld. Every outcome is logged rather than shown. With
 * no timer, reconnecting is tried only by start, applySettings or a send.
 */
#include "registration/calling/RoomScreenLink.h"

#include "core/config/ConfigKey.h"
#include "core/log/DailyLog.h"
#include "registration/calling/CallingKeys.h"

namespace rezori {

namespace {

const QString kLogTitle = QStringLiteral("诊室小屏");
const QString kSendFailed = QStringLiteral("发迸消到小屏tcp发送数据出错，请检查通讯参数!");

}  // namespace

RoomScreenSettings RoomScreenSettings::read(TSystemParams& params)
{
    RoomScreenSettings settings;
    settings.host = readString(params, keys::RoomScreenIp);
    const int port = readInteger(params, keys::RoomScreenPort);
    // Zero, negative values and values above 65535 fall back to 6688.
    settings.port = port > 0 && port <= 65535 ? static_cast<quint16>(port) : quint16(6688);
    settings.enabled = readBool(params, keys::UseRoomScreen);
    return settings;
}

RoomScreenLink::RoomScreenLink(RoomScreenSettings settings, QObject* parent)
    : QObject(parent), settings_(std::move(settings))
{
    tcp_.setPeer(settings_.host, settings_.port);
    connect(&tcp_, &TcpTextClient::connected, this, [this] {
        WriteLog(kLogTitle, QStringLiteral("已连接到诊室门口小屏 ") + peer());
        deliverHeld();
    });
    connect(&tcp_, &TcpTextClient::disconnected, this,
        [this] { WriteLog(kLogTitle, QStringLiteral("与诊室门口小屏的连接已断开 ") + peer()); });
    connect(&tcp_, &TcpTextClient::connectFailed, this, [this](const QString& reason) {
        WriteLog(kLogTitle, QStringLiteral("连接到诊室门口小屏失败! ") + peer() + QLatin1Char(' ') + reason);
    });
    connect(&tcp_, &TcpTextClient::sendFailed, this,
        [](const QString& reason) { WriteLog(kLogTitle, kSendFailed + QLatin1Char(' ') + reason); });
}

void RoomScreenLink::start()
{
    if (!settings_.enabled)
        return;
    // Closing first means a start on a running link always gives a fresh connection.
    tcp_.close();
    tcp_.open();
}

void RoomScreenLink::applySettings(const RoomScreenSettings& settings)
{
    if (settings.host.trimmed() == settings_.host.trimmed() && settings.port == settings_.port
        && settings.enabled == settings_.enabled)
        return;
    settings_ = settings;
    tcp_.close();
    tcp_.setPeer(settings_.host, settings_.port);
    // The held text belongs to the old settings and is dropped. start then reconnects, or leaves
    // the link closed when it is disabled.
    held_.clear();
    start();
}

bool RoomScreenLink::connected() const
{
    return tcp_.isConnected();
}

SendOutcome RoomScreenLink::send(const QString& text)
{
    if (!settings_.enabled) {
        WriteLog(kLogTitle, QStringLiteral("系统设置中已关闭小屏！放弃消息发送!"));
        return SendOutcome::Dropped;
    }
    if (text.trimmed().isEmpty()) {
        WriteLog(kLogTitle, QStringLiteral("诊室小屏:发送内容为空，抛弃！"));
        return SendOutcome::Dropped;
    }
    WriteLog(kLogTitle, QStringLiteral("发送消息到诊室门前小屏tcp:") + text);
    if (tcp_.write(text)) {
        // A successful write supersedes any held text, which is always older.
        held_.clear();
        return SendOutcome::Sent;
    }
    WriteLog(kLogTitle, kSendFailed + QStringLiteral(" 未连接，连接后发送"));
    // This replaces any text already held, since only the newest list matters.
    held_ = text;
    tcp_.open();
    return SendOutcome::Pending;
}

QString RoomScreenLink::peer() const
{
    return settings_.host + QLatin1Char(':') + QString::number(settings_.port);
}

void RoomScreenLink::deliverHeld()
{
    if (held_.isEmpty())
        return;
    if (tcp_.write(held_))
        WriteLog(kLogTitle, QStringLiteral("连接后发送消息到诊室门前小屏tcp:") + held_);
    // Cleared even when the write fails, so a held text is tried only once after connecting.
    held_.clear();
}

}  // namespace rezori
