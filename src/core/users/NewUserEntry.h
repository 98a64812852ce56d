#pragma once

#include <QString>
#include <optional>

namespace rezori {

// What a window that creates a user account asks for: the registration
// window and the first administrator's window check it the same way.
struct NewUserEntry {
    enum class Field { Number, Name, Password, Repeated };

    QString number;
    QString name;
    QString password;
    QString repeated;

    struct Problem {
        Field field;   // the field that gets the focus
        QString message;
    };
    // The first problem, in field order: a field left empty (blanks count as
    // empty), a number that is not a positive whole number, or passwords
    // that differ; nothing when the entry can be stored.
    std::optional<Problem> problem() const;
};

}  // namespace rezori
