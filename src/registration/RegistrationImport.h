#pragma once

#include "registration/RegistrationTable.h"

#include <QList>

namespace rezori {

// Registrations from UTF-8 CSV text: a header row of registration column
// names, then one registration a line (fields may be quoted, with "" for a
// quote). Throws Error(MalformedFile) for a line with more fields than the
// header or an unterminated quote, and Error(InvalidArgument) naming a
// header column the registration table does not have.
QList<RegistrationValues> parseRegistrationCsv(const QString& text);

}  // namespace rezori
