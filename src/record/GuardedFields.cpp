/*
 * Holds the fixed list of entry fields that need a login right to edit, each naming a member
 * pointer into TLoginQX and whether it starts read-only; guardOf looks one up by object name.
 */
#include "record/GuardedFields.h"

namespace rezori {

namespace {

constexpr GuardedField kGuardedFields[] = {
    {"patient_cs_id", &TLoginQX::B_SysSetup, true},
    {"patient_jianchadoc", &TLoginQX::B_ChangeJianChaDocNameOnEditEditReport, false},
    {"patient_shenhedoc", &TLoginQX::B_ChangeSheHeDocNameOnEditEditReport, false},
    {"patient_cs_jianchadate", &TLoginQX::B_SysSetup, true},
};

}  // namespace

std::span<const GuardedField> guardedFields()
{
    return kGuardedFields;
}

const GuardedField* guardOf(const QString& field)
{
    // Linear scan by object name; a field not in the list gets nullptr, meaning it is unguarded.
    for (const GuardedField& guarded : kGuardedFields) {
        if (field == QLatin1String(guarded.field))
            return &guarded;
    }
    return nullptr;
}

}  // namespace rezori
