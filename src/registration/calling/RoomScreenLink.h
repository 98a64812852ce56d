#pragma once

#include "registration/calling/SendOutcome.h"
#include "registration/calling/TcpTextClient.h"

#include <QObject>
#include <QString>

namespace rezori {

class TSystemParams;

struct RoomScreenSettings {
    QString host;
    quint16 port = 6688;
    bool enabled = false;  // "B_useRoomScreen"

    static RoomScreenSettings read(TSystemParams& params);
};

// The link to the small screen at the room's door: a TCP client, texts as
// GBK bytes without terminator. Everything that happens is logged under
// "诊室小屏"; nothing reaches the user.
//
// The screen shows the latest waiting list, so a text that cannot go out at
// once is held (the newest replacing an older one), a connection attempt
// starts, and the held text goes out as soon as the link connects.
class RoomScreenLink : public QObject {
    Q_OBJECT

public:
    explicit RoomScreenLink(RoomScreenSettings settings, QObject* parent = nullptr);

    // Enabled: drops any connection and connects anew.
    void start();
    // Changed settings: the link is started again with them, or closed.
    void applySettings(const RoomScreenSettings& settings);
    bool connected() const;

    // Disabled or blank: dropped. Connected: sent. Otherwise held (Pending).
    SendOutcome send(const QString& text);

private:
    void deliverHeld();
    QString peer() const;  // for the log

    RoomScreenSettings settings_;
    TcpTextClient tcp_;
    QString held_;
};

}  // namespace rezori
