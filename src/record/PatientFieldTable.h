#pragma once

#include "record/PatientFields.h"

#include <optional>
#include <span>

namespace rezori {

// How a save writes a text field's column.
enum class SaveRule {
    WhenSet,         // only when the field holds text: an empty field keeps the stored value
    Always,          // always, empty or not
    BlankWhenEmpty,  // always; an empty field is stored as a single blank and read back trimmed
    Own,             // by its own rule in ExaminationColumns (number kinds, source, part count, fee, patient id)
};

// One text field of the examination and its column in `patient`: what
// loading, saving, the length check, the entry page and the copy into a new
// examination of the same patient all go by.
struct PatientField {
    QString PatientFields::*value;
    const char* column;  // for the patient number, the first of its three columns; null: no column
    const char* label;   // as the entry page shows it
    SaveRule rule;
    int maxLength;       // what the page accepts: the column's length; 0 without a limit
    bool samePatient;    // taken over by a new examination of the same patient
};

std::span<const PatientField> patientFieldTable();
// The entry of a field; null for fields without one.
const PatientField* patientField(QString PatientFields::*value);
// The label a message names: the page's label without spaces and colon.
QString messageLabel(const PatientField& field);

// The fields a new examination of the same patient takes over.
void copySamePatient(const PatientFields& from, PatientFields& to);
// "【label】内容过长，最多 n 个字。" for the first field longer than its maximum.
std::optional<QString> tooLongField(const PatientFields& fields);

}  // namespace rezori
