/*
 * Carries out the four modes of the new-examination dialog. CaptureOnly and RecordOnly go to
 * createListedExamination. The two writing modes create and open an examination, copy the typed
 * patient into the view's fields, and save. pageAfter picks the page shown next: findings for the
 * writing modes and today's list for the others.
 */
#include "workflow/registration/NewExaminationModes.h"

namespace rezori {

PageAfterNew pageAfter(NewExaminationMode mode)
{
    return mode == NewExaminationMode::CaptureAndWrite || mode == NewExaminationMode::WriteOnly
        ? PageAfterNew::Findings
        : PageAfterNew::TodayList;
}

bool createNewExamination(
    ExaminationRecord& record, RecordView& view, NewExaminationMode mode, const TypedPatient& patient)
{
    switch (mode) {
    case NewExaminationMode::CaptureOnly:
    case NewExaminationMode::RecordOnly:
        // The flag is true only for CaptureOnly, so RecordOnly adds the row without capturing.
        return record.createListedExamination(patient, mode == NewExaminationMode::CaptureOnly);
    case NewExaminationMode::CaptureAndWrite:
    case NewExaminationMode::WriteOnly:
        break;
    }
    const auto variant = mode == NewExaminationMode::WriteOnly ? ExaminationRecord::NewExamination::WriteOnly
                                                               : ExaminationRecord::NewExamination::CaptureAndWrite;
    if (!record.createExamination(variant))
        return false;
    // Starting from the view's current fields means only name, sex, age and ageUnit are replaced.
    PatientFields fields = view.fields();
    fields.name = patient.name;
    fields.sex = patient.sex;
    fields.age = patient.age;
    fields.ageUnit = patient.ageUnit;
    view.showFields(fields);
    record.markChanged();
    // An unfinished save returns false even though the examination already exists.
    return !record.save().unfinished();
}

QString nextExaminationNumber(TSystemParams& params, const QDateTime& now)
{
    const Tcsno format = Tcsno::read(params);
    // The counter is read plus one and never stored, so showing the number reserves nothing.
    return format.numberFor(now, format.counter + 1);
}

}  // namespace rezori
