/*
 * Produces and checks stored passwords. hashPassword makes the Argon2id string; passwordMatches
 * looks at the stored prefix to choose between libsodium's verifier and a comparison with the
 * typed text put through Encrypt.
 */
#include "core/PasswordForms.h"

#include "core/Sodium.h"
#include "core/Windows1252.h"

#include <sodium.h>

#include <stdexcept>

namespace stayvex {

namespace {

const QString kHashPrefix = QStringLiteral("$argon2id$");

} // namespace

QString Encrypt(const QString& text, quint8 key)
{
    QByteArray bytes = toWindows1252(text);
    for (char& b : bytes)
        b = static_cast<char>(static_cast<unsigned char>(b) ^ key);
    return fromWindows1252(bytes);
}

QString hashPassword(const QString& password)
{
    ensureSodium();
    const QByteArray secret = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // Each call draws a new salt, so two hashes of one password differ and can be checked only
    // through passwordMatches, not by comparing strings.
    if (crypto_pwhash_str(out, secret.constData(), static_cast<unsigned long long>(secret.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return QString::fromLatin1(out);
}

bool isHashedForm(const QString& stored)
{
    return stored.startsWith(kHashPrefix);
}

bool passwordMatches(const QVariant& stored, const QString& typed, quint8 key)
{
    // A null value would read as an empty string, which an empty typed password would match.
    if (stored.isNull() || !stored.isValid())
        return false;
    const QString value = stored.toString();
    if (isHashedForm(value)) {
        ensureSodium();
        const QByteArray hash = value.toLatin1();
        const QByteArray secret = typed.toUtf8();
        // The salt and cost settings come from the stored string itself; key plays no part here.
        return crypto_pwhash_str_verify(hash.constData(), secret.constData(),
                                        static_cast<unsigned long long>(secret.size())) == 0;
    }
    const QByteArray expected = toWindows1252(Encrypt(typed, key));
    const QByteArray actual = toWindows1252(value);
    // sodium_memcmp takes one length for both buffers, so unequal sizes must be settled first.
    if (expected.size() != actual.size())
        return false;
    ensureSodium();
    return sodium_memcmp(expected.constData(), actual.constData(), static_cast<size_t>(expected.size())) == 0;
}

} // namespace stayvex
