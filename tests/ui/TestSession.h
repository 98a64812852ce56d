#pragma once

#include "core/shell/WorkstationSession.h"

namespace rezori::test {

// The session of a main window without a database: every step of the exit
// succeeds, and the examination is as clean as the test says.
class TestSession : public WorkstationSession {
public:
    bool isExaminationClean() const override { return clean; }
    bool forbidsSwitchTo(const QString&) const override { return false; }
    int examinationsThisRun() const override { return 0; }
    void clearRoomMarks(const QString&) override { }
    bool saveOpenExamination() override { return true; }
    void logOutUser() override { }
    void releaseHeldExamination() override { }
    void deleteEmptyExaminations() override { }
    void closeNetworkClients() override { }

    bool clean = true;
};

}  // namespace rezori::test
