/*
 * Checks NewUserEntry::problem, which returns nothing for a valid entry of number, name, password
 * and repeated password, or else the field to correct together with its message.
 */
#include "core/users/NewUserEntry.h"

#include <gtest/gtest.h>

namespace rezori {
namespace {

// Both account windows refuse the same entries with the same messages, and
// point at the field to correct.
TEST(NewUserEntry, RefusesTheFirstProblemInFieldOrder)
{
    using Field = NewUserEntry::Field;
    struct Case {
        NewUserEntry entry;
        std::optional<Field> field;
        const char* message;
    };
    // Blank text counts as missing; the repeat must match exactly ("pW" fails), and the number
    // must be a positive integer, so 0 and 1x fail.
    const Case cases[] = {
        {{"12", "张医生", "pw", "pw"}, std::nullopt, ""},
        {{" ", "张医生", "pw", "pw"}, Field::Number, "请输入工号\r\n"},
        {{"12", "  ", "pw", "pw"}, Field::Name, "请输入用户名\r\n"},
        {{"12", "张医生", "   ", "   "}, Field::Password, "请输入密码\r\n"},
        {{"12", "张医生", "pw", ""}, Field::Repeated, "请重新输入密码\r\n"},
        {{"12", "张医生", "pw", "pW"}, Field::Repeated, "两次输入的密码不一致\r\n"},
        {{"0", "张医生", "pw", "pw"}, Field::Number, "工号必须是正整数\r\n"},
        {{"1x", "张医生", "pw", "pw"}, Field::Number, "工号必须是正整数\r\n"},
    };
    for (const Case& c : cases) {
        const auto problem = c.entry.problem();
        // Presence and absence must agree before the field is read.
        ASSERT_EQ(problem.has_value(), c.field.has_value()) << c.entry.number.toStdString();
        if (problem) {
            EXPECT_EQ(problem->field, *c.field);
            EXPECT_EQ(problem->message, QString::fromUtf8(c.message));
        }
    }
}

}  // namespace
}  // namespace rezori
