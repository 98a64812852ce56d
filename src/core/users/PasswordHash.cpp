/*
 * Hashes passwords in libsodium's Argon2id string format and checks a typed password against a
 * stored value that may be such a hash, a clear value or empty. verifyPassword picks its path from
 * the stored value. An empty value is decided by the EmptyStored choice, a value without the hash
 * prefix is compared through BLAKE2b digests, and a hash is verified and then judged against the
 * current limits. Password text passes through SecretBytes, which zeroes its UTF-8 buffer when
 * destroyed.
 */
#include "core/users/PasswordHash.h"

#include <QByteArray>
#include <array>
#include <new>
#include <sodium.h>
#include <stdexcept>

namespace rezori {

namespace {

// The same limits both make new hashes and judge old ones, so a hash made with other settings
// still verifies but comes back MatchedOutdated.
constexpr auto kOpsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr auto kMemLimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;

void initialiseSodium()
{
    // The static runs sodium_init once per process; if it failed, every later call throws again
    // rather than hashing with an uninitialised library.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium could not be initialised");
}

// The UTF-8 bytes of a password, wiped when they go out of scope.
class SecretBytes {
public:
    explicit SecretBytes(const QString& text) : bytes_(text.toUtf8()) { }
    // The buffer is zeroed over its full size before the QByteArray frees it. Copying is deleted,
    // so this class never makes a second copy that would escape the wipe.
    ~SecretBytes() { sodium_memzero(bytes_.data(), static_cast<size_t>(bytes_.size())); }

    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;

    const char* data() const { return bytes_.constData(); }
    unsigned long long size() const { return static_cast<unsigned long long>(bytes_.size()); }

private:
    QByteArray bytes_;
};

using Digest = std::array<unsigned char, crypto_generichash_BYTES>;

Digest digestOf(const SecretBytes& bytes)
{
    Digest digest {};
    crypto_generichash(
        digest.data(), digest.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), nullptr, 0);
    return digest;
}

// Clear values of any length are compared through their digests, so the
// time taken does not tell how many leading characters were right.
bool equalInConstantTime(const QString& stored, const QString& typed)
{
    // The SecretBytes temporaries live until the end of each statement, which is long enough for
    // digestOf to read them. Both digests have the fixed crypto_generichash_BYTES length, so
    // sodium_memcmp compares equal lengths even for "abc" against "abcdef".
    const Digest left = digestOf(SecretBytes(stored));
    const Digest right = digestOf(SecretBytes(typed));
    return sodium_memcmp(left.data(), right.data(), left.size()) == 0;
}

}  // namespace

QString hashPassword(const QString& password)
{
    initialiseSodium();
    const SecretBytes bytes(password);
    std::array<char, crypto_pwhash_STRBYTES> hash {};
    if (crypto_pwhash_str(hash.data(), bytes.data(), bytes.size(), kOpsLimit, kMemLimit) != 0)
        throw std::bad_alloc();  // the only way it fails with these limits
    // crypto_pwhash_str writes a NUL-terminated ASCII string into the zeroed buffer, so fromLatin1
    // reads exactly the hash string.
    return QString::fromLatin1(hash.data());
}

bool isPasswordHash(const QString& stored)
{
    // Only this prefix counts. Any other value, including a hash string of another scheme, is
    // treated as clear text.
    return stored.startsWith(QLatin1String("$argon2id$"));
}

PasswordMatch verifyPassword(const QString& stored, const QString& typed, EmptyStored empty)
{
    if (stored.isEmpty()) {
        // An empty stored value never reaches libsodium. With MatchesEmpty only an empty typed
        // password matches, and with MatchesNothing nothing does.
        const bool matches = empty == EmptyStored::MatchesEmpty && typed.isEmpty();
        return matches ? PasswordMatch::Matched : PasswordMatch::Mismatch;
    }
    if (!isPasswordHash(stored))
        return equalInConstantTime(stored, typed) ? PasswordMatch::MatchedOutdated : PasswordMatch::Mismatch;

    initialiseSodium();
    const QByteArray hash = stored.toLatin1();
    const SecretBytes bytes(typed);
    if (crypto_pwhash_str_verify(hash.constData(), bytes.data(), bytes.size()) != 0)
        return PasswordMatch::Mismatch;
    // needs_rehash returns 0 only when the hash already uses kOpsLimit and kMemLimit. Any other
    // answer turns a verified match into MatchedOutdated.
    return crypto_pwhash_str_needs_rehash(hash.constData(), kOpsLimit, kMemLimit) == 0 ? PasswordMatch::Matched
                                                                                       : PasswordMatch::MatchedOutdated;
}

}  // namespace rezori
