#pragma once

#include <QColor>
#include <QString>
#include <QStringView>

#include <optional>

namespace rezori {

// Colours as the Windows form library stored them in INI and form files: a
// 32-bit value 0x00BBGGRR for an RGB colour (red in the low byte), 0xFF0000nn
// for the system colour with index nn (written in decimal it is negative),
// and two special values.
inline constexpr quint32 kVclColorNone = 0x1FFFFFFF;  // "clNone"
inline constexpr quint32 kVclColorDefault = 0x20000000;  // "clDefault"

// A colour name such as "clWindow" (letter case ignored), "$" or "0x"
// followed by hexadecimal digits, or decimal text; surrounding whitespace is
// ignored. Anything else gives nullopt.
std::optional<quint32> parseVclColor(QStringView text);

// The text the library wrote: the colour's name where it has one, otherwise
// "$" and eight upper-case hexadecimal digits ("$00F0CAA6").
QString vclColorText(quint32 color);

// The colour on screen. System colours take the default colours of a
// Windows 10 desktop (clWindow white, clBtnFace #F0F0F0, clHighlight
// #0078D7 ...), unknown system indexes black; clNone is transparent and
// clDefault an invalid QColor, for the caller to replace by its own default.
QColor vclColorToQColor(quint32 color);

}  // namespace rezori
