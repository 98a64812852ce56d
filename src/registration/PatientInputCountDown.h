#pragma once

#include "record/PatientFields.h"

#include <optional>

namespace rezori {

// The values typed into "录入病人信息".
struct PatientInput {
    QString name;
    QString age;
    QString sex;
    QString outpatientNumber;
    QString inpatientNumber;
    QString department;
    QString requestingDoctor;
};

// "录入病人信息" asks three times before it copies: the count starts at four
// on every show, and each "确定" lowers it.
class PatientInputCountDown {
public:
    void restart() { left_ = 4; }
    // The warnings still to come after this press (2, 1, 0), or nullopt when
    // this press copies.
    std::optional<int> press();

private:
    int left_ = 4;
};

// The warning shown while counting down.
QString patientInputWarning(int remaining);

// The input into the entry fields; an inpatient number wins over an
// outpatient number.
void applyPatientInput(const PatientInput& input, PatientFields& fields);

}  // namespace rezori
