/*
 * Answers the shell's session questions by forwarding them to what attach supplied. Until attach
 * is called, every pointer is null, and each answer is neutral: the examination is clean, there
 * are zero examinations, no switch is forbidden, saving counts as done, and the other calls do
 * nothing.
 */
#include "workflow/session/StationSession.h"

#include "core/Error.h"
#include "core/database/ServerProcedures.h"
#include "core/log/DailyLog.h"
#include "core/users/UserDirectory.h"
#include "record/ExaminationRecord.h"

namespace rezori {

bool StationSession::isExaminationClean() const
{
    return !record_ || record_->examination().clean;
}

int StationSession::examinationsThisRun() const
{
    return record_ ? record_->examination().runCounter : 0;
}

bool StationSession::forbidsSwitchTo(const QString& chosenNumber) const
{
    try {
        return record_ && record_->forbidsSwitchTo(chosenNumber);
    } catch (const Error& e) {
        WriteLog(QStringLiteral("切换用户"), e.message());
        return true;
    }
}

bool StationSession::saveOpenExamination()
{
    // With no record there is nothing to save, so this reports success.
    return !record_ || record_->save().saved();
}

void StationSession::releaseHeldExamination()
{
    if (record_)
        record_->releaseHeldExamination();
}

void StationSession::deleteEmptyExaminations()
{
    if (record_)
        record_->deleteEmptyExaminations();
}

void StationSession::clearRoomMarks(const QString& roomName)
{
    // Without procedures nothing is cleared. Database errors are logged, not passed on.
    if (!procedures_)
        return;
    try {
        procedures_->sp_cleareCapAndWriteStatus(roomName);
    } catch (const Error& e) {
        WriteLog(QStringLiteral("清除诊室工作状态"), e.message());
    }
}

void StationSession::logOutUser()
{
    // The directory is touched only for a logged-in user, and errors are only logged.
    if (!users_ || !login_.loggedIn())
        return;
    try {
        users_->SetLoggedIn(login_.name, false);
    } catch (const Error& e) {
        WriteLog(QStringLiteral("登录"), e.message());
    }
}

}  // namespace rezori
