#include "core/PackageSignature.h"

#include "core/Sodium.h"

#include <QFile>
#include <QIODevice>

#include <sodium.h>

#include <algorithm>
#include <cctype>

namespace stayvex {

namespace ps = package_signature;

namespace {

constexpr qint64 kBlock = 64 * 1024;

const unsigned char* bytes(const QByteArray& data)
{
    return reinterpret_cast<const unsigned char*>(data.constData());
}

// Feeds `length` bytes of the device, from where it stands, into the state.
bool feed(crypto_sign_state& state, QIODevice& device, qint64 length)
{
    QByteArray block;
    while (length > 0) {
        block = device.read(std::min(kBlock, length));
        if (block.isEmpty())
            return false;
        crypto_sign_update(&state, bytes(block), static_cast<unsigned long long>(block.size()));
        length -= block.size();
    }
    return true;
}

} // namespace

PackageCheck verifyAndStripPackage(const QString& path, const QByteArray& publicKey)
{
    if (publicKey.size() != ps::kPublicKeySize)
        return PackageCheck::NoSigner;
    ensureSodium();
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return PackageCheck::Unreadable;
    const qint64 size = file.size();
    if (size < ps::kTrailerSize)
        return PackageCheck::NotSigned;
    const qint64 programSize = size - ps::kTrailerSize;
    if (!file.seek(programSize))
        return PackageCheck::Unreadable;
    const QByteArray trailer = file.read(ps::kTrailerSize);
    if (trailer.size() != ps::kTrailerSize)
        return PackageCheck::Unreadable;
    if (trailer.mid(ps::kSignatureSize) != QByteArray(ps::kMarker, ps::kMarkerSize))
        return PackageCheck::NotSigned;

    crypto_sign_state state;
    crypto_sign_init(&state);
    if (!file.seek(0) || !feed(state, file, programSize))
        return PackageCheck::Unreadable;
    // The trailer begins with the signature.
    if (crypto_sign_final_verify(&state, bytes(trailer), bytes(publicKey)) != 0)
        return PackageCheck::WrongSigner;
    return file.resize(programSize) ? PackageCheck::Verified : PackageCheck::Unreadable;
}

bool signPackage(QIODevice& in, QIODevice& out, const QByteArray& secretKey)
{
    if (secretKey.size() != ps::kSecretKeySize)
        return false;
    ensureSodium();
    crypto_sign_state state;
    crypto_sign_init(&state);
    for (;;) {
        const QByteArray block = in.read(kBlock);
        if (block.isEmpty())
            break;
        crypto_sign_update(&state, bytes(block), static_cast<unsigned long long>(block.size()));
        if (out.write(block) != block.size())
            return false;
    }
    if (!in.atEnd())
        return false; // a read failed before the end
    QByteArray signature(ps::kSignatureSize, '\0');
    crypto_sign_final_create(&state, reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                             bytes(secretKey));
    const QByteArray trailer = signature + QByteArray(ps::kMarker, ps::kMarkerSize);
    return out.write(trailer) == trailer.size();
}

SigningKeys newSigningKeys()
{
    ensureSodium();
    SigningKeys keys{QByteArray(ps::kPublicKeySize, '\0'), QByteArray(ps::kSecretKeySize, '\0')};
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(keys.publicKey.data()),
                        reinterpret_cast<unsigned char*>(keys.secretKey.data()));
    return keys;
}

QByteArray publicKeyOf(const QByteArray& secretKey)
{
    if (secretKey.size() != ps::kSecretKeySize)
        return {};
    ensureSodium();
    QByteArray publicKey(ps::kPublicKeySize, '\0');
    crypto_sign_ed25519_sk_to_pk(reinterpret_cast<unsigned char*>(publicKey.data()), bytes(secretKey));
    return publicKey;
}

QByteArray keyFromHex(const QString& text, int size)
{
    const QByteArray digits = text.trimmed().toLatin1();
    if (digits.size() != 2 * size)
        return {};
    for (const char c : digits) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return {};
    }
    return QByteArray::fromHex(digits);
}

} // namespace stayvex
