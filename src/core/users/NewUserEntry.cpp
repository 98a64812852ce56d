/*
 * Checks a new-user form and returns the first problem found, with the field to point at and a
 * message ending in CR LF. It returns nullopt when the entry may be saved.
 */
#include "core/users/NewUserEntry.h"

namespace rezori {

std::optional<NewUserEntry::Problem> NewUserEntry::problem() const
{
    const struct {
        const QString& text;
        Field field;
        const char* message;
    } required[] = {
        {number, Field::Number, "请输入工号\r\n"},
        {name, Field::Name, "请输入用户名\r\n"},
        {password, Field::Password, "请输入密码\r\n"},
        {repeated, Field::Repeated, "请重新输入密码\r\n"},
    };
    for (const auto& entry : required) {
        if (entry.text.trimmed().isEmpty())
            return Problem {entry.field, QString::fromUtf8(entry.message)};
    }
    bool whole = false;
    // This runs only after the empty checks, so an empty number gets the "请输入工号" message. "0",
    // "-3", "12a" and values beyond int range all fail here.
    if (number.trimmed().toInt(&whole) <= 0 || !whole)
        return Problem {Field::Number, QStringLiteral("工号必须是正整数\r\n")};
    // The passwords are compared untrimmed, so trailing spaces count even though emptiness was
    // judged trimmed.
    if (password != repeated)
        return Problem {Field::Repeated, QStringLiteral("两次输入的密码不一致\r\n")};
    return std::nullopt;
}

}  // namespace rezori
