#pragma once

#include "core/shell/WorkstationSession.h"

namespace rezori {

class ExaminationRecord;
class ServerProcedures;
class UserDirectory;
struct TLoginQX;

// The session of this station: what the shell asks is answered by the
// examination procedures, the user directory and the examination record once the database
// is open and a user has logged in (the main window exists before them).
class StationSession : public WorkstationSession {
public:
    explicit StationSession(const TLoginQX& login) : login_(login) { }

    void attach(ServerProcedures* procedures, UserDirectory* users, ExaminationRecord* record)
    {
        procedures_ = procedures;
        users_ = users;
        record_ = record;
    }

    bool isExaminationClean() const override;
    int examinationsThisRun() const override;
    bool forbidsSwitchTo(const QString& chosenNumber) const override;
    void clearRoomMarks(const QString& roomName) override;
    bool saveOpenExamination() override;
    void logOutUser() override;
    void releaseHeldExamination() override;
    void deleteEmptyExaminations() override;
    void closeNetworkClients() override { }

private:
    const TLoginQX& login_;
    ServerProcedures* procedures_ = nullptr;
    UserDirectory* users_ = nullptr;
    ExaminationRecord* record_ = nullptr;
};

}  // namespace rezori
