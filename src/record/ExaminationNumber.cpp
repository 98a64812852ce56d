/*
 * Reads and writes the examination-number format in the system parameters and builds numbers from
 * it. read and write go through the same four keys.
 */
#include "record/ExaminationNumber.h"

#include "core/config/ConfigKey.h"
#include "core/config/CoreKeys.h"
#include "core/text/DateFormatPicture.h"

namespace rezori {

namespace {

const ConfigKey kShowNewNumber{"/config/超声号", "超声号自动加1", "True"};

}  // namespace

Tcsno Tcsno::read(TSystemParams& params)
{
    Tcsno format;
    format.counter = readInteger(params, keys::NumberCounter);
    format.prefix = readString(params, keys::NumberPrefix);
    format.separator = readString(params, keys::NumberSeparator);
    format.dateFormat = readString(params, keys::NumberDateFormat);
    return format;
}

void Tcsno::write(TSystemParams& params) const
{
    writeInteger(params, keys::NumberCounter, counter);
    writeString(params, keys::NumberPrefix, prefix);
    writeString(params, keys::NumberSeparator, separator);
    writeString(params, keys::NumberDateFormat, dateFormat);
}

QString Tcsno::numberFor(const QDateTime& when, int counterValue) const
{
    // The separator appears on both sides of the date and the counter has no padding: counter 7
    // ends the number in -7, not -07.
    return prefix + separator + formatDateTime(dateFormat, when) + separator + QString::number(counterValue);
}

bool showsNewNumber(TSystemParams& params)
{
    return readBool(params, kShowNewNumber);
}

QString numberWithTimeSuffix(const QString& number, const QDateTime& when)
{
    // Example: a number taken at 09:30:15 gets _093015 appended; hh is a 24-hour clock here.
    return number + QLatin1Char('_') + when.toString(QStringLiteral("hhmmss"));
}

}  // namespace rezori
