#pragma once

#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>
#include <optional>

namespace rezori {

// An amount of money as the database's money type keeps it: a whole number of
// ten-thousandths, so that sums of fees are exact.
class Money {
public:
    constexpr Money() = default;

    static constexpr Money fromUnits(std::int64_t tenThousandths) { return Money(tenThousandths); }
    static constexpr Money fromYuan(std::int64_t yuan) { return Money(yuan * kUnitsPerYuan); }

    // Decimal text with at most four decimals ("30", "12.5", "-0.25",
    // blanks around it); nothing for any other text.
    static std::optional<Money> parse(const QString& text);
    // A value as the engines return a money column: numeric text on SQLite
    // and PostgreSQL, a number through ODBC. NULL, empty or unreadable is 0.
    static Money fromStored(const QVariant& value);

    std::int64_t units() const { return units_; }

    // Decimal text without trailing zeros: "50", "12.5".
    QString toString() const;
    // The value to bind for a money column: decimal text with four decimals.
    QVariant toStored() const;

    Money& operator+=(Money other)
    {
        units_ += other.units_;
        return *this;
    }
    friend Money operator+(Money a, Money b) { return a += b; }
    friend auto operator<=>(const Money&, const Money&) = default;

    static constexpr std::int64_t kUnitsPerYuan = 10000;

private:
    constexpr explicit Money(std::int64_t units) : units_(units) { }

    std::int64_t units_ = 0;
};

}  // namespace rezori
