#pragma once

#include <QString>

namespace rezori {

// Passwords are stored as Argon2id hash strings ("$argon2id$…"). Rows written
// before hashing hold the clear value; such a value still matches once, and
// the caller then stores the hash in its place.

// The Argon2id hash string of a password, with a fresh salt.
QString hashPassword(const QString& password);

// Whether a stored value is an Argon2id hash rather than a clear value.
bool isPasswordHash(const QString& stored);

// How a typed password compared with a stored value.
enum class PasswordMatch {
    Mismatch,
    Matched,
    // Matched a clear value or a hash made with weaker settings: the caller
    // replaces the stored value by hashPassword(typed).
    MatchedOutdated,
};

// What an empty stored value means. A login password may be missing on old
// rows, where only an empty typed password matches; an empty second password
// is not set and matches nothing.
enum class EmptyStored { MatchesEmpty, MatchesNothing };

// Compares in constant time whatever the stored value holds.
PasswordMatch verifyPassword(const QString& stored, const QString& typed, EmptyStored empty);

}  // namespace rezori
