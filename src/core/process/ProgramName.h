#pragma once

#include <QStringView>

namespace rezori {

// The part of a path after its last '/' or '\' (Windows paths come from
// programs under Wine).
QStringView fileNameOf(QStringView path);

// Whether two names or paths name the same program: equal without regard to
// letter case, each with or without a trailing ".exe". An empty name names
// no program.
bool isSameProgram(QStringView a, QStringView b);

}  // namespace rezori
