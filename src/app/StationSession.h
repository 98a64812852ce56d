#pragma once

#include "core/shell/WorkstationSession.h"

namespace rezori {

class Tdm;

// The session of this station: what the shell asks is answered by the data
// module once it is open (the main window exists before it). There is no open
// examination until examinations can be created, so the station is always
// clean and has nothing to save.
class StationSession : public WorkstationSession {
public:
    void attach(Tdm* dataModule) { dataModule_ = dataModule; }

    bool isExaminationClean() const override { return true; }
    int examinationsThisRun() const override { return 0; }
    void createFirstExamination() override { }
    void clearRoomMarks(const QString& roomName) override;
    bool saveOpenExamination() override { return true; }
    void logOutUser() override { }
    void releaseHeldExamination() override { }
    void deleteEmptyExaminations() override { }
    void closeNetworkClients() override { }

private:
    Tdm* dataModule_ = nullptr;
};

}  // namespace rezori
