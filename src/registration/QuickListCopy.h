#pragma once

#include "record/PatientFields.h"

#include <QSqlRecord>

namespace rezori {

// The number-kind label after a patient source: a source other than
// "绿色通道" gives source + "号" ("门诊" → "门诊号"), "绿色通道" itself; an
// empty source keeps the current label.
QString numberKindForSource(const QString& source, const QString& current);

// The patient source with the number-kind label that follows it (the row
// stores the source by the label).
void setPatientSource(const QString& source, PatientFields& fields);

// "获取信息": an earlier examination's patient data copied into the entry
// fields. The number goes in when the label (after the source) is one of
// the three number kinds and the row holds that kind's number; the marker
// becomes "阴性".
void copyQuickListRow(const QSqlRecord& row, PatientFields& fields);

}  // namespace rezori
