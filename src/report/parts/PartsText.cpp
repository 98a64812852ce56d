/*
 * Splits and joins a record's parts text: readers accept "|", ASCII or full-width commas and
 * blanks, and joinParts writes "|".
 */
#include "report/parts/PartsText.h"

#include <QRegularExpression>

namespace rezori {

QStringList splitParts(const QString& partsText)
{
    // A run of separators counts as one and empty pieces are dropped, so " a,,b| " gives [a, b].
    static const QRegularExpression separators(QStringLiteral("[|,，\\s]+"));
    return partsText.split(separators, Qt::SkipEmptyParts);
}

QString joinParts(const QStringList& parts)
{
    return parts.join(QLatin1Char('|'));
}

int partCount(const QString& partsText)
{
    return static_cast<int>(splitParts(partsText).size());
}

QString addParts(const QString& partsText, const QStringList& selected)
{
    QStringList parts = splitParts(partsText);
    for (const QString& part : selected) {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty() && !parts.contains(trimmed))
            parts << trimmed;
    }
    return joinParts(parts);
}

}  // namespace rezori
