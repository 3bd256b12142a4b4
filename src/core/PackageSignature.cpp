/*
 * Signs a program by appending a trailer to it, and checks such a file against a public key before
 * cutting the trailer off again. Signing and checking build the same message through beginMessage,
 * so the head, its field order and the byte order must stay identical for both. The program's
 * bytes then pass through libsodium's running state in blocks of at most 64 KiB, so large files
 * never sit whole in memory. Key sizes are tested before libsodium gets raw pointers, because it
 * reads fixed lengths without knowing the buffers' sizes.
 */
#include "core/PackageSignature.h"

#include "core/Sodium.h"

#include <QFileDevice>
#include <QIODevice>
#include <QStringList>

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
        // The cap at the remaining length keeps the last read from running on into the trailer,
        // which is not part of the message at this point.
        block = device.read(std::min(kBlock, length));
        // An empty block means an error or an early end; going on would loop forever, since length
        // would no longer shrink.
        if (block.isEmpty())
            return false;
        crypto_sign_update(&state, bytes(block), static_cast<unsigned long long>(block.size()));
        length -= block.size();
    }
    return true;
}

// Appends the number's last `size` bytes, most significant first.
void appendBigEndian(QByteArray& out, quint64 value, int size)
{
    // For size 4 the shifts are 24, 16, 8 and 0, so 258 becomes the bytes 0, 0, 1, 2.
    for (int shift = 8 * (size - 1); shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xff);
}

QByteArray versionField(const PackageVersion& version)
{
    QByteArray field;
    for (const quint32 part : {version.majorNumber, version.minorNumber, version.revision})
        appendBigEndian(field, part, 4);
    return field;
}

// What the signed message holds ahead of the program: its context, the
// layout's marker, the version and the program's length.
QByteArray messageHead(const QByteArray& version, qint64 programSize)
{
    // The explicit size carries the context's closing zero byte along; building from the pointer
    // alone would stop before it.
    QByteArray head(ps::kContext, ps::kContextSize);
    head += QByteArray(ps::kMarker, ps::kMarkerSize);
    head += version;
    appendBigEndian(head, static_cast<quint64>(programSize), ps::kLengthSize);
    return head;
}

void beginMessage(crypto_sign_state& state, const QByteArray& version, qint64 programSize)
{
    crypto_sign_init(&state);
    const QByteArray head = messageHead(version, programSize);
    crypto_sign_update(&state, bytes(head), static_cast<unsigned long long>(head.size()));
}

// Reverses versionField. Bytes 0 to 3 build the first part, 4 to 7 the second and 8 to 11 the
// third, so the field must hold all twelve.
PackageVersion versionOf(const QByteArray& field)
{
    quint32 parts[3] = {};
    for (int i = 0; i < ps::kVersionSize; ++i)
        parts[i / 4] = (parts[i / 4] << 8) | static_cast<unsigned char>(field[i]);
    return {parts[0], parts[1], parts[2]};
}

} // namespace

std::optional<PackageVersion> parsePackageVersion(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 3)
        return std::nullopt;
    quint32 numbers[3] = {};
    for (int i = 0; i < 3; ++i) {
        const QString& part = parts.at(i);
        // The digit test comes first because toUInt alone would let a leading sign or blanks
        // through. toUInt then refuses what 32 bits cannot hold, such as 4294967296.
        bool ok = !part.isEmpty() && std::all_of(part.begin(), part.end(), [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        });
        if (ok)
            numbers[i] = part.toUInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    return PackageVersion{numbers[0], numbers[1], numbers[2]};
}

PackageCheck verifyAndStripPackage(QFileDevice& file, const QByteArray& publicKey,
                                   const PackageVersion& installed)
{
    if (publicKey.size() != ps::kPublicKeySize)
        return PackageCheck::NoSigner;
    ensureSodium();
    if (!file.isOpen())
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
    if (trailer.mid(ps::kVersionSize + ps::kSignatureSize) != QByteArray(ps::kMarker, ps::kMarkerSize))
        return PackageCheck::NotSigned;

    // Still an unproven claim of the file here: it goes into the message as raw bytes and is
    // compared only after the signature has verified.
    const QByteArray version = trailer.left(ps::kVersionSize);
    crypto_sign_state state;
    beginMessage(state, version, programSize);
    if (!file.seek(0) || !feed(state, file, programSize))
        return PackageCheck::Unreadable;
    if (crypto_sign_final_verify(&state, bytes(trailer.mid(ps::kVersionSize, ps::kSignatureSize)),
                                 bytes(publicKey)) != 0)
        return PackageCheck::WrongSigner;
    // Parts compare as numbers from the major down: over an installed 4.7.1, 4.10.0 passes while
    // 4.7.1 itself is refused.
    if (versionOf(version) <= installed)
        return PackageCheck::NotNewer;
    return file.resize(programSize) ? PackageCheck::Verified : PackageCheck::Unreadable;
}

bool signPackage(QIODevice& in, QIODevice& out, const QByteArray& secretKey, const PackageVersion& version)
{
    if (secretKey.size() != ps::kSecretKeySize)
        return false;
    // The program's length comes ahead of it in the message.
    if (in.isSequential())
        return false;
    ensureSodium();
    // Counted from the device's current position, since copying starts there too.
    const qint64 programSize = in.size() - in.pos();
    const QByteArray field = versionField(version);
    crypto_sign_state state;
    beginMessage(state, field, programSize);
    qint64 copied = 0;
    for (;;) {
        const QByteArray block = in.read(kBlock);
        if (block.isEmpty())
            break;
        crypto_sign_update(&state, bytes(block), static_cast<unsigned long long>(block.size()));
        if (out.write(block) != block.size())
            return false;
        copied += block.size();
    }
    // An empty block ends the loop on failure as well as at the end, so both tests are needed
    // before signing. On false, the output may already hold part of the program.
    if (!in.atEnd() || copied != programSize)
        return false; // a read failed before the end, or the program changed size while read
    QByteArray signature(ps::kSignatureSize, '\0');
    crypto_sign_final_create(&state, reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                             bytes(secretKey));
    // The checker finds these by offset: version at 0, signature at 12, marker at 76.
    const QByteArray trailer = field + signature + QByteArray(ps::kMarker, ps::kMarkerSize);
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
    // libsodium's secret key form carries the public key in its second half, so this copies it
    // out.
    crypto_sign_ed25519_sk_to_pk(reinterpret_cast<unsigned char*>(publicKey.data()), bytes(secretKey));
    return publicKey;
}

QByteArray keyFromHex(const QString& text, int size)
{
    const QByteArray digits = text.trimmed().toLatin1();
    if (digits.size() != 2 * size)
        return {};
    // fromHex skips characters that are not hex digits, which would yield a shorter key instead of
    // a refusal.
    for (const char c : digits) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return {};
    }
    return QByteArray::fromHex(digits);
}

} // namespace stayvex
