#pragma once

#include "workflow/queue/PatientCalling.h"

#include <QStringList>

namespace rezori::test {

// What the calling-system and door-screen links would have sent.
class RecordedAnnouncement : public CallAnnouncement {
public:
    bool toCallingSystem(const QString& text) override
    {
        callingSystem << text;
        return true;
    }
    void toRoomScreen(const QString& text) override { roomScreen << text; }

    QStringList callingSystem;
    QStringList roomScreen;
};

}  // namespace rezori::test
