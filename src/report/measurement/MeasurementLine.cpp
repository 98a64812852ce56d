/*
 * Builds the memo's one-line measurement text: the previous text, flattened and trimmed, then one
 * "item:value" piece for each filled value, joined by five blanks.
 */
#include "report/measurement/MeasurementLine.h"

#include <QStringList>

namespace rezori {

namespace {

const QString kSeparator = QStringLiteral("     ");

QString piece(const QString& item, const QString& value)
{
    const qsizetype open = item.indexOf(QLatin1Char('{'));
    // The closing brace is only searched for after the first opening one; without such a pair the
    // item is used whole, so "a}b{c" with 60 gives "a}b{c:60".
    const qsizetype close = open < 0 ? -1 : item.indexOf(QLatin1Char('}'), open + 1);
    if (close < 0)
        return item + QLatin1Char(':') + value;
    return item.left(open) + QLatin1Char(':') + value + item.mid(open + 1, close - open - 1) + item.mid(close + 1);
}

}  // namespace

QString measurementLine(const QString& previousText, const std::vector<MeasuredValue>& values)
{
    QString previous = previousText;
    // Dropping CR and LF keeps the memo on one line: "a\r\nb" becomes "ab".
    previous.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    QStringList parts;
    if (!previous.trimmed().isEmpty())
        parts << previous.trimmed();
    for (const MeasuredValue& measured : values) {
        const QString value = measured.value.trimmed();
        if (!value.isEmpty())
            parts << piece(measured.item, value);
    }
    return parts.join(kSeparator).trimmed();
}

}  // namespace rezori
