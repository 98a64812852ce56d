#pragma once

#include <QString>
#include <functional>

namespace rezori {

class WorkstationSession;

// The "退出" command after its question "真的要退出吗?" has been answered.
struct ExitSequence {
    WorkstationSession& session;
    QString roomName;
    std::function<void()> stopWorkRoomTimer;
    std::function<void()> killSiblings;
    // Asked when the open examination could not be saved: end all the same?
    std::function<bool()> confirmExitWithoutSaving = {};

    enum class Outcome {
        KeepRunning,  // the answer was No, or the open examination could not be saved
        EndProgram,
    };

    // The room's marks are cleared whatever the answer. A failed save stops
    // the exit unless the user confirms ending without it.
    Outcome run(bool answeredYes) const;

    // The end after the connection watchdog found the server gone: every
    // step is tried in order (save, release the held examination, clear the
    // room's marks, log out, close the links, end the sibling programs) and
    // the program ends whatever fails.
    void runAfterConnectionLost() const;

private:
    void clearRoomMarks() const;
    void closeLinksAndEndSiblings() const;
};

}  // namespace rezori
