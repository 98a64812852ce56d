/*
 * Turns CR LF and lone CR line breaks into LF.
 */
#include "ui/common/MessageText.h"

namespace rezori {

QString displayedMessage(const QString& text)
{
    QString shown = text;
    // Pairs are replaced first, so each gives one newline rather than two.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

}  // namespace rezori
