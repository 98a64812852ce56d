#pragma once

#include <QStringList>

namespace rezori {

// The order window "调整检查部位按钮顺序" changes the order of the selected
// parts by dragging: a part dropped on another exchanges places with it, a
// part dropped below the last one (target -1 or past the end) exchanges with
// the last. A drop on itself or from outside the list changes nothing.
QStringList exchangeParts(QStringList parts, int dragged, int target);

}  // namespace rezori
