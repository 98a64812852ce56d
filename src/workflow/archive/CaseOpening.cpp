/*
 * Opening is refused only when a room other than this one holds the examination as a target; a
 * database error while checking becomes the refusal.
 */
#include "workflow/archive/CaseOpening.h"

#include "core/Error.h"
#include "record/ExaminationRecord.h"

namespace rezori {

CaseOpening openCase(ExaminationRecord& record, int id, const QString& csid)
{
    const RecordEnvironment& env = record.environment();
    try {
        const std::optional<TargetLock> lock = PatientTable(env.main).targetLock(csid);
        if (lock && lock->room != env.room)
            return {false, lock->message()};
    } catch (const Error& e) {
        return {false, e.message()};
    }
    return {record.openForWork(id), {}};
}

}  // namespace rezori
