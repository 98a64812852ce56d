#pragma once

#include "core/users/LoginRights.h"

#include <QString>
#include <span>

namespace rezori {

// An entry field that only users holding a right may edit. For them a
// double click on its label switches it between editable and read-only;
// for everybody else it stays read-only.
struct GuardedField {
    const char* field;  // object name
    bool TLoginQX::*right;
    bool startsLocked;  // read-only until the label is double-clicked
};

// The examination number (a change is a rename) and the examination date
// (it decides the edit time limit of a released report) need B_SysSetup and
// start read-only; the examining and reviewing doctors need their own rights
// and start editable for those who hold them.
std::span<const GuardedField> guardedFields();

// The guard of `field`, or nullptr when anybody may edit it.
const GuardedField* guardOf(const QString& field);

}  // namespace rezori
