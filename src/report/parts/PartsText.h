#pragma once

#include <QString>
#include <QStringList>

namespace rezori {

// The examined parts text of a record (jianchapart): parts joined by "|", as
// 肝脏|胆囊|脾脏. Texts written by older stations, combinations and the order
// window join them with "," or blanks, so every reader splits at "|", ","
// and blanks alike; the parts window, the normal templates, the per-part
// look-ups and the number of parts (partnum) therefore agree.
QStringList splitParts(const QString& partsText);

// The parts joined by "|".
QString joinParts(const QStringList& parts);

// The number of parts of a parts text, as written to partnum.
int partCount(const QString& partsText);

// The record's parts text after confirming a selection: the parts it already
// had, then the selected parts it did not have yet, joined by "|".
QString addParts(const QString& partsText, const QStringList& selected);

}  // namespace rezori
