/*
 * Counts the confirmations of patient input, builds the warning shown between them, and copies the
 * confirmed input into the entry fields.
 */
#include "registration/PatientInputCountDown.h"

namespace rezori {

std::optional<int> PatientInputCountDown::press()
{
    // Starting from 4, the first three presses return 2, 1 and 0. On the fourth press left_ drops
    // to 0, so the input is copied and the count resets to 4.
    --left_;
    if (left_ >= 1)
        return left_ - 1;
    restart();
    return std::nullopt;
}

QString patientInputWarning(int remaining)
{
    return QStringLiteral(
               "  您确认要输入此病人信息吗?\r\n  如果确认,请您在再次出现提示时,点确定!\r\n\r\n  剩余提示次数:")
        + QString::number(remaining) + QStringLiteral("\r\n") + QStringLiteral("  ");
}

void applyPatientInput(const PatientInput& input, PatientFields& fields)
{
    fields.name = input.name;
    fields.age = input.age;
    fields.sex = input.sex;
    // Inpatient comes after outpatient in this loop, so when both are filled the inpatient number
    // and kind 1 overwrite the outpatient ones. When neither is filled, the number fields keep
    // their old values.
    const std::pair<const QString*, int> numbers[] = {{&input.outpatientNumber, 0}, {&input.inpatientNumber, 1}};
    for (const auto& [number, kind] : numbers) {
        if (!number->isEmpty()) {
            fields.patientNumber = *number;
            fields.numberKindIndex = kind;
            fields.numberKind = QString::fromUtf8(kNumberKinds[kind]);
        }
    }
    fields.department = input.department;
    fields.requestingDoctor = input.requestingDoctor;
}

}  // namespace rezori
