#pragma once

#include <QList>
#include <QStringList>

namespace rezori {

// The records of UTF-8 CSV text (a leading byte-order mark dropped), each a
// list of fields; fields may be quoted, with "" for a quote; blank lines are
// skipped. An unterminated quote throws Error(MalformedFile).
QList<QStringList> csvRecords(const QString& text);

}  // namespace rezori
