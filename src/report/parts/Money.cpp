/*
 * Holds an amount as a signed count of units with four decimal places. parse and fromStored read
 * text and database values, toString gives the shortest display text, and toStored gives the fixed
 * four-decimal text written to the database.
 */
#include "report/parts/Money.h"

#include <QRegularExpression>

namespace rezori {

std::optional<Money> Money::parse(const QString& text)
{
    // Accepts an optional sign, up to 14 whole digits and up to four decimals. "12.", ".5" and
    // "-3" pass, while five decimals fail.
    static const QRegularExpression amount(QStringLiteral("^([-+]?)(\\d{1,14})?(?:\\.(\\d{0,4}))?$"));
    const QString trimmed = text.trimmed();
    const QRegularExpressionMatch match = amount.match(trimmed);
    if (!match.hasMatch() || (match.captured(2).isEmpty() && match.captured(3).isEmpty()))
        return std::nullopt;
    const std::int64_t whole = match.captured(2).isEmpty() ? 0 : match.captured(2).toLongLong();
    // Example: "12.5" gives whole 12 and decimals "5000", so units = 12 × kUnitsPerYuan + 5000.
    const QString decimals = match.captured(3).leftJustified(4, QLatin1Char('0'));
    const std::int64_t units = whole * kUnitsPerYuan + decimals.toLongLong();
    return Money(match.captured(1) == QLatin1String("-") ? -units : units);
}

Money Money::fromStored(const QVariant& value)
{
    if (value.isNull())
        return Money();
    // 'f' formatting gives plain digits that the pattern accepts; any value that does not parse
    // becomes zero.
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return parse(QString::number(value.toDouble(), 'f', 4)).value_or(Money());
    return parse(value.toString()).value_or(Money());
}

QString Money::toString() const
{
    // The sign is handled apart from the digits because the whole part of an amount under one yuan
    // is 0 and would lose the minus. For example, -0.5 prints as "-0.5".
    const std::int64_t magnitude = units_ < 0 ? -units_ : units_;
    QString text = QString::number(magnitude / kUnitsPerYuan);
    QString decimals = QString::number(magnitude % kUnitsPerYuan).rightJustified(4, QLatin1Char('0'));
    while (decimals.endsWith(QLatin1Char('0')))
        decimals.chop(1);
    if (!decimals.isEmpty())
        text += QLatin1Char('.') + decimals;
    return units_ < 0 ? QLatin1Char('-') + text : text;
}

QVariant Money::toStored() const
{
    const std::int64_t magnitude = units_ < 0 ? -units_ : units_;
    const QString text = QString::number(magnitude / kUnitsPerYuan) + QLatin1Char('.')
        + QString::number(magnitude % kUnitsPerYuan).rightJustified(4, QLatin1Char('0'));
    return units_ < 0 ? QLatin1Char('-') + text : text;
}

}  // namespace rezori
