#pragma once

#include <QString>
#include <chrono>

namespace rezori {

// The sending end of the station's message socket, for programs that talk to
// a running workstation. Each call connects, checks that the workstation runs
// as this user, writes one record and disconnects, blocking for at most the
// timeout.
class StationMessageClient {
public:
    static constexpr std::chrono::milliseconds kDefaultTimeout {3000};

    // Sends a copy-data text. Returns false when no workstation of this user
    // listens or the record could not be written in time. Throws Error
    // (InvalidArgument) for a text no record can carry (see MessageRecord.h).
    static bool send(
        const QString& socketName, const QString& text, std::chrono::milliseconds timeout = kDefaultTimeout);

    // Sends the window message WM_USER+code with its argument (the calling
    // system's registration id for 102). Throws Error (InvalidArgument) for a
    // code other than 101 and 102.
    static bool sendWindowMessage(const QString& socketName, int code, const QString& argument = {},
        std::chrono::milliseconds timeout = kDefaultTimeout);
};

}  // namespace rezori
