#pragma once

#include "record/PatientFields.h"

#include <QSqlRecord>

namespace rezori {

// "载入基本信息到病例": a queue entry's patient values (a Queue_ZiDuiLie
// row) over the patient panel's fields. The panel's name, sex, age, unit,
// department, requesting doctor, source, bed, number, examined part,
// telephone, clinical diagnosis and insurance number are cleared first;
// each non-empty entry value then fills its field, and the entry's
// 门诊号 / 住院号 / 档案号 decide the number, its kind and the source.
PatientFields patientFieldsFromEntry(const QSqlRecord& entry, PatientFields panel);

}  // namespace rezori
