#pragma once

#include "core/shell/WorkstationSession.h"

namespace rezori {

// The session before the database and the examination record take part:
// there is never an open examination, so it is always clean, and the
// database steps of the exit have nothing to act on.
class SessionWithoutRecord : public WorkstationSession {
public:
    bool isExaminationClean() const override { return true; }
    int examinationsThisRun() const override { return 0; }
    void createFirstExamination() override { }
    void clearRoomMarks(const QString&) override { }
    bool saveOpenExamination() override { return true; }
    void logOutUser() override { }
    void releaseHeldExamination() override { }
    void deleteEmptyExaminations() override { }
    void closeNetworkClients() override { }
};

}  // namespace rezori
