/*
 * Sets TZ only when it is absent, then calls tzset so the C library reads it.
 */
#include "core/process/LocalTimeZone.h"

#include <QByteArray>
#include <ctime>

namespace rezori {

void pinLocalTimeZone()
{
    if (qEnvironmentVariableIsSet("TZ"))
        return;
    qputenv("TZ", QByteArrayLiteral(":/etc/localtime"));
    tzset();
}

}  // namespace rezori
