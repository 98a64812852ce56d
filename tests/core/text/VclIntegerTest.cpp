/*
 * Checks parseVclInteger, which reads a whole string as a 32-bit integer and gives no value for
 * anything it cannot read completely.
 */
#include "core/text/VclInteger.h"

#include <QString>

#include <gtest/gtest.h>

#include <optional>

namespace rezori {
namespace {

TEST(VclInteger, ParsesTheLibrarysNumberForms)
{
    // Hex forms may use all 32 bits and are read as their signed value, so $FFFFFFFF is -1, while
    // decimal must fit in int. The smallest int is written as -2147483647 - 1 so that no literal
    // exceeds int. Blanks, trailing letters and full-width digits are refused.
    const struct {
        const char16_t* text;
        std::optional<int> expected;
    } cases[] = {
        {u"42", 42}, {u"+42", 42}, {u"-7", -7}, {u"007", 7}, {u"$1f", 31}, {u"0X1F", 31}, {u"-$10", -16},
        {u"2147483647", 2147483647}, {u"-2147483648", -2147483647 - 1}, {u"$FFFFFFFF", -1}, {u"$FF000005", -16777211},
        {u"2147483648", std::nullopt}, {u"-2147483649", std::nullopt}, {u"$100000000", std::nullopt},
        {u"99999999999999999999", std::nullopt}, {u"", std::nullopt}, {u"-", std::nullopt}, {u"$", std::nullopt},
        {u"0x", std::nullopt}, {u" 5", std::nullopt}, {u"5 ", std::nullopt}, {u"12abc", std::nullopt},
        {u"$12G", std::nullopt}, {u"True", std::nullopt}, {u"１２", std::nullopt},  // full-width digits
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseVclInteger(c.text), c.expected) << QString::fromUtf16(c.text).toStdString();
}

}  // namespace
}  // namespace rezori
