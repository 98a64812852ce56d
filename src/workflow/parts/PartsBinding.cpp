/*
 * Writes the doctor's parts and class choice into entry fields and keeps the choice in the class
 * record, logging record failures instead of raising them.
 */
#include "workflow/parts/PartsBinding.h"

#include "core/Error.h"
#include "core/log/DailyLog.h"

namespace rezori {

PatientFields withParts(PatientFields fields, const QString& parts, int count, const Money& fee, const QString& hisItemIds)
{
    fields.parts = parts;
    // The count is stored as decimal text, so 3 becomes "3".
    fields.partCount = QString::number(count);
    fields.fee = fee.toString();
    fields.hisItem = hisItemIds;
    return fields;
}

PatientFields withChoice(PatientFields fields, const ExaminationChoice& choice)
{
    fields.examClass = choice.className;
    fields.examMethod = choice.method;
    fields.examRoute = choice.route;
    fields.examItemName = choice.itemName;
    return fields;
}

PatientFields PartsBinding::confirm(PatientFields fields, const ConfirmedParts& parts, const ExaminationChoice& choice) const
{
    fields = withParts(withChoice(std::move(fields), choice), parts.parts, parts.count, parts.fee, parts.hisItemIds);
    // A failed store is only logged; the caller still gets the updated fields.
    try {
        ExaminationClassRecord(main_).store(fields.number, choice, parts.parts);
    } catch (const Error& e) {
        WriteLog(QStringLiteral("检查部位"), e.message());
    }
    return fields;
}

PatientFields PartsBinding::withStoredChoice(PatientFields fields) const
{
    try {
        // The load runs before fields is moved, so on failure the caller's fields come back
        // untouched.
        const ExaminationChoice stored = ExaminationClassRecord(main_).load(fields.number);
        return withChoice(std::move(fields), stored);
    } catch (const Error& e) {
        WriteLog(QStringLiteral("检查部位"), e.message());
        return fields;
    }
}

}  // namespace rezori
