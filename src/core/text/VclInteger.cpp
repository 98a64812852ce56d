/*
 * Parses integer text into an int in four steps: sign, base prefix, digits, then a
 * two's-complement wrap to 32 bits. The digits are summed in 64 bits with a range check after each
 * one, so the sum cannot overflow.
 */
#include "core/text/VclInteger.h"

#include <cstdint>
#include <limits>

namespace rezori {

namespace {

int digitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    int value = -1;
    if (u >= u'0' && u <= u'9')
        value = u - u'0';
    else if (u >= u'a' && u <= u'f')
        value = u - u'a' + 10;
    else if (u >= u'A' && u <= u'F')
        value = u - u'A' + 10;
    // Gives -1 for any character that is not a hexadecimal digit and for digits not below the
    // base, so "1a" is rejected as decimal.
    return value < base ? value : -1;
}

}  // namespace

std::optional<int> parseVclInteger(QStringView text)
{
    bool negative = false;
    // The sign is read before the prefix, so "-$1" is accepted but "$-1" is not.
    if (text.startsWith(u'+') || text.startsWith(u'-')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    int base = 10;
    if (text.startsWith(u'$')) {
        base = 16;
        text = text.mid(1);
    } else if (text.startsWith(u"0x", Qt::CaseInsensitive)) {
        base = 16;
        text = text.mid(2);
    }
    // A lone sign or prefix ("-", "$", "0x") has no digits and gives nullopt.
    if (text.isEmpty())
        return std::nullopt;

    // Decimal magnitudes may reach 2^31 (for the most negative value),
    // hexadecimal ones use the full 32 bits.
    const std::uint64_t limit = base == 16 ? std::numeric_limits<std::uint32_t>::max() : std::uint64_t {1} << 31;
    std::uint64_t magnitude = 0;
    for (const QChar c : text) {
        const int digit = digitValue(c, base);
        if (digit < 0)
            return std::nullopt;
        magnitude = magnitude * base + digit;
        if (magnitude > limit)
            return std::nullopt;
    }
    // "2147483648" is out of range, but "-2147483648" passes: bits = 0 - 0x80000000 = 0x80000000,
    // which is INT_MIN.
    if (base == 10 && !negative && magnitude == limit)
        return std::nullopt;

    // Two's complement wrap: "$FFFFFFFF" is -1 and "-$1" is -1 as well.
    std::uint32_t bits = static_cast<std::uint32_t>(magnitude);
    if (negative)
        bits = 0u - bits;
    return static_cast<int>(bits);
}

}  // namespace rezori
