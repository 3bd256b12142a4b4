#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

namespace stayvex {

// A signed update package is the program's own bytes followed by a trailer of
// 80 bytes: the Ed25519 signature in libsodium's multi-part form
// (crypto_sign_init/update/final) over every byte before the trailer, then the
// marker "STAYVEX-SIGNED-1". The trailer travels inside the one file, so a
// package and its signature can never be fetched out of step, and the updater
// cuts it off once it verified, so the program that runs is exactly what was
// signed.
namespace package_signature {
inline constexpr int kSignatureSize = 64;
inline constexpr int kPublicKeySize = 32;
inline constexpr int kSecretKeySize = 64;
inline constexpr char kMarker[] = "STAYVEX-SIGNED-1";
inline constexpr int kMarkerSize = sizeof(kMarker) - 1;
inline constexpr int kTrailerSize = kSignatureSize + kMarkerSize;
} // namespace package_signature

enum class PackageCheck
{
    Verified,    // signed by the key; the trailer is cut off
    NotSigned,   // no trailer at the end of the file
    WrongSigner, // a trailer whose signature does not verify with the key
    NoSigner,    // no valid public key to check against
    Unreadable,  // the file could not be read or cut
};

// Checks the signed package at path against an Ed25519 public key (32 bytes),
// reading it in blocks. When it verifies, the trailer is cut off the file;
// otherwise the file is left as it is.
PackageCheck verifyAndStripPackage(const QString& path, const QByteArray& publicKey);

// Copies the package from `in` to `out` with the trailer that signs it by the
// secret key (libsodium's 64-byte form); false when reading or writing failed.
bool signPackage(QIODevice& in, QIODevice& out, const QByteArray& secretKey);

struct SigningKeys
{
    QByteArray publicKey; // 32 bytes
    QByteArray secretKey; // 64 bytes
};
SigningKeys newSigningKeys();
// The public key that belongs to a secret key; empty when it is not one.
QByteArray publicKeyOf(const QByteArray& secretKey);

// A key written as hexadecimal digits (blanks around ignored); empty unless it
// has exactly the given number of bytes.
QByteArray keyFromHex(const QString& text, int bytes);

} // namespace stayvex
