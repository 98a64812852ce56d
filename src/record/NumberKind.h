#pragma once

#include "core/users/LoginRights.h"
#include "record/PatientFields.h"

#include <QStringList>

namespace rezori {

// The number kind of green-channel patients, offered only to users with
// B_useGreenMethod.
inline constexpr const char kGreenChannel[] = "绿色通道";

// The kinds the selector offers the user, in their positions.
QStringList numberKindsFor(const TLoginQX& rights);

// The position of a kind in kNumberKinds, -1 for any other text.
int numberKindIndex(const QString& kind);

// What the HIS is asked for on Enter in the patient number: the kind's
// letter ("M" 门诊号, "Z" 住院号, "T" 体检号, "C" 就诊卡) and the trimmed
// number. Empty for other kinds and for an empty number: there is nothing to
// look up.
QString hisLookupQuery(const QString& kind, const QString& number);

// A green-channel patient has no request from the HIS: an empty request
// identifier gets a new GUID text ("{…}", upper case, as Windows stations
// write it) and an empty HIS number "S" + the examination number. Other
// kinds are left as they are.
void fillGreenChannel(PatientFields& fields);

// The name field is editable with B_EnableInputPname, and always for a
// green-channel patient of a user with the green-channel right.
bool nameEditable(const TLoginQX& rights, const QString& kind);

}  // namespace rezori
