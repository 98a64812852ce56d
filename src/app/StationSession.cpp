/*
 * Carries out the two exit steps this session acts on. Each step does nothing until attach has
 * supplied the data module or user directory. A database Error is logged instead of thrown, so the
 * remaining exit steps still run.
 */
#include "app/StationSession.h"

#include "core/Error.h"
#include "core/database/DataModule.h"
#include "core/log/DailyLog.h"
#include "core/users/UserDirectory.h"

namespace rezori {

void StationSession::clearRoomMarks(const QString& roomName)
{
    if (!dataModule_)
        return;
    try {
        dataModule_->procedures().sp_cleareCapAndWriteStatus(roomName);
    } catch (const Error& e) {
        WriteLog(QStringLiteral("清除诊室工作状态"), e.message());
    }
}

void StationSession::logOutUser()
{
    // A login that never completed has no user to mark as logged out.
    if (!users_ || !login_.loggedIn())
        return;
    try {
        users_->SetLoggedIn(login_.name, false);
    } catch (const Error& e) {
        WriteLog(QStringLiteral("登录"), e.message());
    }
}

}  // namespace rezori
