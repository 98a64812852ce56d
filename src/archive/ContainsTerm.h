#pragma once

#include <QString>

namespace rezori {

class Dialect;

// The term that finds rows whose text column contains a value: `pattern` is
// the bound placeholder of "%value%", `value` the text itself (the engine may
// answer from a text index for some values).
QString containsTerm(const Dialect& dialect, const QString& column, const QString& pattern, const QString& value);

}  // namespace rezori
