#pragma once

#include <QString>

namespace rezori {

// What the shell asks of the open examination, the logged-in user and the
// network links while it runs and when the program ends. The database, the examination record
// and the transfer link each answer their part; until a subsystem is present
// its part does nothing. No step throws: each one logs its own failure.
class WorkstationSession {
public:
    virtual ~WorkstationSession() = default;

    // The clean flag of the open examination: false while it has unsaved changes.
    virtual bool isExaminationClean() const = 0;
    // Examinations created or opened in this run; the exit saves only when
    // this is not negative.
    virtual int examinationsThisRun() const = 0;

    // Whether the open examination forbids handing the station to the user
    // with this number (a released, printed report saved by someone else).
    virtual bool forbidsSwitchTo(const QString& chosenNumber) const = 0;

    // Clears the room's capturing and writing marks (sp_cleareCapAndWriteStatus).
    virtual void clearRoomMarks(const QString& roomName) = 0;
    // Saves the open examination; false when the save was refused or failed
    // (the caller has been shown why).
    virtual bool saveOpenExamination() = 0;
    virtual void logOutUser() = 0;
    virtual void releaseHeldExamination() = 0;
    virtual void deleteEmptyExaminations() = 0;
    virtual void closeNetworkClients() = 0;
};

}  // namespace rezori
