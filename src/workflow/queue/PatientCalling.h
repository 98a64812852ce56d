#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

namespace rezori {

class QueueWorkList;
class TSystemParams;

// Where a call is announced: the hospital's calling system and the small
// screen at the room's door. The main window's links.
class CallAnnouncement {
public:
    virtual ~CallAnnouncement() = default;
    // False when the text was not sent (the link has told the user why).
    virtual bool toCallingSystem(const QString& text) = 0;
    // Failures are only logged.
    virtual void toRoomScreen(const QString& text) = 0;
};

// Calling the room's next patient: "顺呼", "呼叫指定病人", "重复呼叫", the
// voice message and the test text, and the lock of the call buttons after
// a call. A call is a claim on the entry: of two rooms calling the same
// patient one wins, the other is told which room has it and sends nothing.
class PatientCalling : public QObject {
    Q_OBJECT

public:
    struct Outcome {
        int entryId = -1;  // the called entry; -1 when nobody was called
        QString message;  // for the user; empty when there is nothing to say
    };

    PatientCalling(QueueWorkList& lists, CallAnnouncement& announcement, TSystemParams& params,
        QObject* parent = nullptr);

    // "不发送到屏幕": calls are not sent to the calling system (the door
    // screen and voice messages still are).
    bool silent() const { return silent_; }
    void setSilent(bool silent) { silent_ = silent; }

    // "顺呼": the first emergency entry, else the first appointment, else
    // the first normal entry, after the lists are read again.
    Outcome callNext();
    // "呼叫指定病人": that entry, put first on the door screen.
    Outcome callEntry(int entryId);
    // "重复呼叫": the last call and door-screen text again; locks.
    void repeat();
    // "发送语音信息（不显示在屏幕）": "HINT" + text; the message for the user.
    QString sendVoice(const QString& text);
    // "test".
    void sendTest();

    bool locked() const { return lock_.isActive(); }
    // "最后一次呼叫信息".
    QString lastCallInformation() const { return lastInformation_; }
    QString lastCallMessage() const { return lastMessage_; }
    QString lastRoomScreenText() const { return lastRoomScreen_; }

signals:
    void lockChanged(bool locked);
    // A call changed entries, or the lock ended: the lists are read again.
    void listsChanged();

private:
    Outcome call(int entryId, bool calledFirst);
    void startLock();

    QueueWorkList& lists_;
    CallAnnouncement& announcement_;
    TSystemParams& params_;
    bool silent_ = false;
    QTimer lock_;
    QString lastMessage_;
    QString lastRoomScreen_;
    QString lastInformation_ = QStringLiteral("排队号:       姓名:        诊室:      ");
};

}  // namespace rezori
