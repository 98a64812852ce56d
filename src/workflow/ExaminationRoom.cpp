/*
 * Holds this room's attached record and a cached State of holder and targets, so everything that
 * reads state() between two refreshes sees the same snapshot.
 */
#include "workflow/ExaminationRoom.h"

#include "core/Error.h"
#include "core/log/DailyLog.h"
#include "record/ExaminationRecord.h"

namespace rezori {

void ExaminationRoom::attach(ExaminationRecord* record)
{
    record_ = record;
    // Clearing the state on attach keeps a previous record's holder and targets from showing
    // before the next refresh.
    state_ = {};
}

bool ExaminationRoom::examinationOpen() const
{
    return record_ && record_->examination().isOpen();
}

const ExaminationRoom::State& ExaminationRoom::refresh()
{
    state_ = {};
    if (!record_)
        return state_;
    try {
        state_.holder = record_->heldByOther();
        state_.captureTarget = record_->captureTarget();
        state_.writeTarget = record_->writeTarget();
    } catch (const Error& e) {
        // Reset again so a failure partway, after the holder was read, never leaves fresh and
        // empty fields mixed.
        state_ = {};
        WriteLog(QStringLiteral("诊室状态"), e.message());
    }
    return state_;
}

QString ExaminationRoom::capturePaneText(const QString& openName) const
{
    const std::optional<RoomTarget>& capture = state_.captureTarget;
    if (!record_ || !capture)
        return QStringLiteral("采集: 无");
    const QString name = capture->id == record_->examination().id ? openName : capture->name;
    return QStringLiteral("采集: ") + name + QStringLiteral("  共 %1 幅").arg(record_->imageCount(*capture));
}

}  // namespace rezori
