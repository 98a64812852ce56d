#pragma once

#include "core/shell/WorkstationSession.h"

namespace rezori {

class Tdm;
class UserDirectory;
struct TLoginQX;

// The session of this station: what the shell asks is answered by the data
// module and the user directory once the database is open (the main window
// exists before it). There is no open examination until examinations can be
// created, so the station is always clean and has nothing to save.
class StationSession : public WorkstationSession {
public:
    explicit StationSession(const TLoginQX& login) : login_(login) { }

    void attach(Tdm* dataModule, UserDirectory* users)
    {
        dataModule_ = dataModule;
        users_ = users;
    }

    bool isExaminationClean() const override { return true; }
    int examinationsThisRun() const override { return 0; }
    bool forbidsSwitchTo(const QString&) const override { return false; }
    void createFirstExamination() override { }
    void clearRoomMarks(const QString& roomName) override;
    bool saveOpenExamination() override { return true; }
    void logOutUser() override;
    void releaseHeldExamination() override { }
    void deleteEmptyExaminations() override { }
    void closeNetworkClients() override { }

private:
    const TLoginQX& login_;
    Tdm* dataModule_ = nullptr;
    UserDirectory* users_ = nullptr;
};

}  // namespace rezori
