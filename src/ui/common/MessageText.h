#pragma once

#include <QString>

namespace rezori {

// A message written for Windows message boxes ("\r\n" and "\r" as line
// breaks) as Qt shows it.
QString displayedMessage(const QString& text);

}  // namespace rezori
