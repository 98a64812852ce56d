#pragma once

#include <QStringView>

#include <optional>

namespace rezori {

// Reads a 32-bit integer the way the Windows form library's string-to-integer
// conversion did, the conversion behind integers in INI files and colour
// texts: an optional "+" or "-" sign, then decimal digits, or hexadecimal
// digits after "$" or "0x"/"0X". Decimal text must lie in the 32-bit signed
// range; hexadecimal text may use all 32 bits and wraps ("$FFFFFFFF" is -1).
// Anything else, including surrounding whitespace, gives nullopt.
std::optional<int> parseVclInteger(QStringView text);

}  // namespace rezori
