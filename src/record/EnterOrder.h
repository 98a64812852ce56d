#pragma once

#include <QString>
#include <functional>

namespace rezori {

// Where the Enter key moves the focus on the patient page, by the fields'
// object names: the next field in the order that can take the focus,
// passing over those that cannot (a doctor field the user may not edit).
// The age field keeps the focus and so names itself. Empty when Enter does
// not move the focus from `field`; the patient number is not in the order
// because Enter there asks the HIS for the patient.
QString enterTarget(const QString& field, const std::function<bool(const QString&)>& canTakeFocus);

}  // namespace rezori
