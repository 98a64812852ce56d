/*
 * Deletes one examination's rows and then its image folder, after refusals checked in order: open
 * here, row gone, a room's target lock, another holder. The background-list removal and the row
 * deletion share one transaction. The folder goes only after the commit, so a folder failure is
 * reported apart and the row stays deleted.
 */
#include "workflow/archive/CaseDeletion.h"

#include "capture/background/BackgroundListTable.h"
#include "core/Error.h"
#include "core/database/SavePath.h"
#include "core/database/Transaction.h"
#include "core/log/DailyLog.h"
#include "record/ExaminationRecord.h"
#include "record/ImageSubPath.h"

#include <QDir>

namespace rezori {

namespace {

const QString kLogTitle = QStringLiteral("删除病例");

}  // namespace

CaseDeletionResult deleteCase(ExaminationRecord& record, int id)
{
    const RecordEnvironment& env = record.environment();
    const PatientTable patients(env.main);
    const Holder holder = record.holder();
    CaseDeletionResult result;
    // Checked before any database read, so the examination open here is refused even when the
    // database is down.
    if (record.examination().isOpen() && record.examination().id == id) {
        result.refusal = QStringLiteral("该病人正在本机打开，请先打开或新建其它病人后再删除！");
        return result;
    }
    try {
        const std::optional<QSqlRecord> row = patients.loadById(id);
        if (!row) {
            result.refusal = QStringLiteral("该病人记录已不存在！");
            return result;
        }
        const QString csid = row->value(QStringLiteral("csid")).toString();
        if (const std::optional<TargetLock> lock = patients.targetLock(csid)) {
            result.refusal = QStringLiteral("该病人正在诊室 %1 使用，不能删除！").arg(lock->room);
            return result;
        }
        if (const std::optional<QString> other = patients.heldByOther(id, holder)) {
            result.refusal = QStringLiteral("该病人已被 %1 打开，不能删除！").arg(*other);
            return result;
        }
        {
            Transaction transaction(env.main);
            BackgroundListTable(env.main).removeExamination(id);
            // False means the row became held between the checks above and here; the return skips
            // commit(), so the background-list removal is not committed by this code either.
            if (!patients.deleteUnlocked(id, holder)) {
                result.refusal = QStringLiteral("该病人正在被其它诊室使用，不能删除！");
                return result;
            }
            transaction.commit();
        }
        result.deleted = true;
        WriteLog(kLogTitle, QStringLiteral("超声号:") + csid);

        const QString subPath
            = subPathOfStored(row->value(QStringLiteral("imagepath")).toString(), env.savePath.serverImageRoot);
        // A blank sub-path means the row names no folder below the image root, so only the rows
        // are deleted.
        if (subPath.trimmed().isEmpty())
            return result;
        const QString folder = record.foldersOf(subPath, {}).image;
        if (folder.isEmpty() || !QDir(folder).exists())
            return result;
        if (!QDir(folder).removeRecursively()) {
            WriteLog(kLogTitle, QStringLiteral("删除病人图像文件失败: ") + folder);
            result.folderFailure = QStringLiteral("删除病人图像文件失败！");
        }
    } catch (const Error& e) {
        // result.deleted tells which phase threw: before it the error is the refusal, after it the
        // row is already gone and the error concerns only the folder.
        if (!result.deleted)
            result.refusal = e.message();
        else
            result.folderFailure = e.message();
    }
    return result;
}

}  // namespace rezori
