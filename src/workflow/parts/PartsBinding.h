#pragma once

#include "record/PatientFields.h"
#include "report/parts/ExaminationClassRecord.h"
#include "report/parts/HisItems.h"
#include "report/parts/PartsSelection.h"

namespace rezori {

class Connection;

// The parts, count, fee and HIS items of a confirmation (the parts window or
// the item list) written into the entry fields.
PatientFields withParts(
    PatientFields fields, const QString& parts, int count, const Money& fee, const QString& hisItemIds);
// The class, method, route and item name of a choice written into the entry fields.
PatientFields withChoice(PatientFields fields, const ExaminationChoice& choice);

// Binds what the doctor chose to the open examination: the fields take it,
// and the class/method/route choice is kept in the examination's class
// record under its number.
class PartsBinding {
public:
    explicit PartsBinding(const Connection& main) : main_(main) { }

    // "确定" of the parts window. A class record that cannot be written is
    // logged; the fields hold the parts until the save writes them.
    PatientFields confirm(PatientFields fields, const ConfirmedParts& parts, const ExaminationChoice& choice) const;
    // An examination opened for work shows the choice stored for its number.
    PatientFields withStoredChoice(PatientFields fields) const;

private:
    const Connection& main_;
};

}  // namespace rezori
