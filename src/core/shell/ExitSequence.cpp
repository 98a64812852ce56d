/*
 * Runs the shutdown steps against a WorkstationSession in a fixed order. run() clears the room's
 * marks before looking at the answer, saves a dirty examination, stops the timer, logs out,
 * releases and deletes examinations, and closes links and ends siblings last.
 * runAfterConnectionLost() takes similar steps in another order and never stops partway.
 */
#include "core/shell/ExitSequence.h"

#include "core/log/DailyLog.h"
#include "core/shell/WorkstationSession.h"

namespace rezori {

void ExitSequence::clearRoomMarks() const
{
    WriteLog(QStringLiteral("清除诊室工作状态"), QStringLiteral("执行存储过程:sp_cleareCapAndWriteStatus ") + roomName);
    session.clearRoomMarks(roomName);
}

void ExitSequence::closeLinksAndEndSiblings() const
{
    session.closeNetworkClients();
    // These only write log lines; the clients themselves are closed by closeNetworkClients above.
    for (const char* line : {"ClientSocket1.Active:=False", "ClientSocket_File.Active:=False",
             "ClientSocket_room.Active:=False", "IdUDPClient1.Active:=False"})
        WriteLog(QStringLiteral("关闭socket"), QString::fromLatin1(line));

    WriteLog(QStringLiteral("终止后台进程"), QStringLiteral("开始终止后台进程"));
    killSiblings();
    WriteLog(QStringLiteral("终止后台进程"), QStringLiteral("后台进程终止完成!"));
}

ExitSequence::Outcome ExitSequence::run(bool answeredYes) const
{
    clearRoomMarks();
    if (!answeredYes)
        return Outcome::KeepRunning;

    // The && chain short-circuits, so saveOpenExamination runs only when the examination is
    // unclean and the count is not negative.
    if (!session.isExaminationClean() && session.examinationsThisRun() >= 0 && !session.saveOpenExamination()) {
        // With no confirmation callback set, a failed save always keeps the program running.
        if (!confirmExitWithoutSaving || !confirmExitWithoutSaving()) {
            WriteLog(QStringLiteral("退出"), QStringLiteral("病例保存失败，取消退出"));
            return Outcome::KeepRunning;
        }
        WriteLog(QStringLiteral("退出"), QStringLiteral("病例没有保存，用户确认退出"));
    }
    stopWorkRoomTimer();

    session.logOutUser();
    session.releaseHeldExamination();
    session.deleteEmptyExaminations();
    closeLinksAndEndSiblings();
    return Outcome::EndProgram;
}

void ExitSequence::runAfterConnectionLost() const
{
    stopWorkRoomTimer();
    if (!session.isExaminationClean() && session.examinationsThisRun() >= 0 && !session.saveOpenExamination())
        WriteLog(QStringLiteral("退出"), QStringLiteral("数据库连接中断，病例未能保存"));
    session.releaseHeldExamination();
    clearRoomMarks();
    session.logOutUser();
    closeLinksAndEndSiblings();
}

}  // namespace rezori
