/*
 * Tests the hashing helpers: hashPassword produces salted Argon2id text, and verifyPassword
 * compares stored text with a typed password. It reports whether the password matched, matched a
 * value that should be rehashed, or did not match. EmptyStored decides what an empty stored value
 * accepts.
 */
#include "core/users/PasswordHash.h"

#include <gtest/gtest.h>
#include <sodium.h>

namespace rezori {
namespace {

TEST(PasswordHash, HashesAreSaltedArgon2idAndMatchOnlyTheirPassword)
{
    const QString hash = hashPassword(QStringLiteral("密码123"));
    EXPECT_TRUE(isPasswordHash(hash)) << hash.toStdString();
    EXPECT_FALSE(hash.contains(QStringLiteral("密码123")));
    // Hashing the same text twice gives different strings, which shows that each hash carries its
    // own salt.
    EXPECT_NE(hashPassword(QStringLiteral("密码123")), hash);
    EXPECT_EQ(verifyPassword(hash, QStringLiteral("密码123"), EmptyStored::MatchesNothing), PasswordMatch::Matched);
    // Neither empty nor space-padded input matches, so typed text is compared untrimmed.
    for (const char* other : {"密码12", "密码1234", "", " 密码123"})
        EXPECT_EQ(verifyPassword(hash, QString::fromUtf8(other), EmptyStored::MatchesEmpty), PasswordMatch::Mismatch)
            << other;
}

TEST(PasswordHash, StoredValuesThatAreNoCurrentHashes)
{
    // Clear stored text matches only on exact equality and then reports MatchedOutdated; text that
    // starts like an Argon2id hash but does not parse never matches, even when typed exactly as
    // stored.
    const struct {
        const char* label;
        const char* stored;
        const char* typed;
        EmptyStored empty;
        PasswordMatch expected;
    } cases[] = {
        {"clear value, same text", "123", "123", EmptyStored::MatchesEmpty, PasswordMatch::MatchedOutdated},
        {"clear value, Chinese", "口令", "口令", EmptyStored::MatchesNothing, PasswordMatch::MatchedOutdated},
        {"clear value, prefix typed", "123", "12", EmptyStored::MatchesEmpty, PasswordMatch::Mismatch},
        {"clear value, longer typed", "123", "1234", EmptyStored::MatchesEmpty, PasswordMatch::Mismatch},
        {"clear value, empty typed", "123", "", EmptyStored::MatchesEmpty, PasswordMatch::Mismatch},
        {"nothing stored, empty typed", "", "", EmptyStored::MatchesEmpty, PasswordMatch::Matched},
        {"nothing stored, text typed", "", "x", EmptyStored::MatchesEmpty, PasswordMatch::Mismatch},
        {"no second password, empty typed", "", "", EmptyStored::MatchesNothing, PasswordMatch::Mismatch},
        {"broken hash, typed as stored", "$argon2id$v=19$broken", "$argon2id$v=19$broken", EmptyStored::MatchesEmpty,
            PasswordMatch::Mismatch},
    };
    for (const auto& c : cases)
        EXPECT_EQ(verifyPassword(QString::fromUtf8(c.stored), QString::fromUtf8(c.typed), c.empty), c.expected)
            << c.label;
}

TEST(PasswordHash, AHashWithWeakerSettingsMatchesButIsOutdated)
{
    // libsodium must be initialised before crypto_pwhash_str; sodium_init returns a negative value
    // on failure.
    ASSERT_GE(sodium_init(), 0);
    char weak[crypto_pwhash_STRBYTES];
    // The minimum operation and memory limits give a hash weaker than hashPassword's, which
    // verifyPassword still accepts but marks as outdated.
    ASSERT_EQ(crypto_pwhash_str(weak, "abc", 3, crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN), 0);
    const QString stored = QString::fromLatin1(weak);
    EXPECT_EQ(verifyPassword(stored, QStringLiteral("abc"), EmptyStored::MatchesEmpty), PasswordMatch::MatchedOutdated);
    EXPECT_EQ(verifyPassword(stored, QStringLiteral("abd"), EmptyStored::MatchesEmpty), PasswordMatch::Mismatch);
}

}  // namespace
}  // namespace rezori
