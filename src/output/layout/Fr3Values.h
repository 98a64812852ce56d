#pragma once

#include "output/layout/LayoutModel.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QColor>
#include <QImage>
#include <QString>

#include <optional>

namespace rezori {

// Attribute values of ".fr3" layouts, as raw bytes from the XML.

// UTF-8, or GBK when the bytes are not valid UTF-8 (layouts saved by older
// designers in the Windows code page).
QString fr3Text(QByteArrayView value);

// A number written with "." or "," as the decimal separator; nullopt when the
// value is no number.
std::optional<double> fr3Number(QByteArrayView value);

// "True" / "False" in any letter case; nullopt otherwise.
std::optional<bool> fr3Bool(QByteArrayView value);

// A colour as a decimal or "$" hex colour value or a "cl" name; "clNone"
// gives an invalid colour (nothing drawn); nullopt when unreadable.
std::optional<QColor> fr3Color(QByteArrayView value);

// A set stored as its bits ("13") or as a set text ("[ftLeft,ftTop]" with the
// names in order of their bits); nullopt when unreadable.
std::optional<unsigned> fr3Set(QByteArrayView value, std::initializer_list<const char*> namesByBit);

// Hexadecimal text as bytes; characters that are not hex digits are skipped.
QByteArray fr3Hex(QByteArrayView value);

// The picture of "Picture.PropData": the picture's class name as a short
// string, an optional 32-bit size, then the picture file (JPEG, PNG, BMP,
// GIF). A null image when none can be read.
QImage fr3Picture(QByteArrayView hex);

// The RTF of "RichEdit.PropData": the bytes from "{\rtf" on; empty when
// there is none.
QByteArray fr3RichText(QByteArrayView hex);

Qt::Alignment fr3HorizontalAlignment(QByteArrayView value);  // haLeft, haRight, haCenter, haBlock
Qt::Alignment fr3VerticalAlignment(QByteArrayView value);  // vaTop, vaBottom, vaCenter
Qt::PenStyle fr3PenStyle(QByteArrayView value);  // fsSolid, fsDash, fsDot, fsDashDot, fsDashDotDot, fsDouble
StretchMode fr3StretchMode(QByteArrayView value);
ShiftMode fr3ShiftMode(QByteArrayView value);
ShapeKind fr3ShapeKind(QByteArrayView value);

}  // namespace rezori
