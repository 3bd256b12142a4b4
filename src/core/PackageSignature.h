#pragma once

#include <QByteArray>
#include <QString>

#include <compare>
#include <optional>

class QFileDevice;
class QIODevice;

namespace stayvex {

// A signed update package is the program's own bytes followed by a trailer of
// 92 bytes:
//   - the package's version: major, minor and revision, each a 32-bit unsigned
//     number, most significant byte first (12 bytes);
//   - the Ed25519 signature in libsodium's multi-part form
//     (crypto_sign_init/update/final) over the signed message (64 bytes);
//   - the marker "STAYVEX-SIGNED-3" (16 bytes).
// The signed message is the context "STAYVEX-UPDATE-PACKAGE" with a zero
// byte, the marker, the version field, the program's length (64 bits, most
// significant byte first) and then the program. Naming the layout ahead of
// the program means a signature made over any other arrangement of the same
// bytes, such as one over the program alone whose last bytes would be read as
// a version, can never verify as this one; and no message of this form is a
// program that could run, should its signature be offered to a check of some
// other layout. Packages of the earlier layouts ("STAYVEX-SIGNED-1", the
// program alone, and "STAYVEX-SIGNED-2", the program then its version) are
// refused as unsigned: their messages cannot be told apart from each other.
// The trailer travels inside the one file, so a package and its signature can
// never be fetched out of step; the version is signed with the program, so an
// older package of the same signer cannot be passed off as a new one. The
// updater cuts the trailer off once it verified, so the program that runs is
// exactly what was signed.
namespace package_signature {
inline constexpr int kVersionSize = 12;
inline constexpr int kSignatureSize = 64;
inline constexpr int kPublicKeySize = 32;
inline constexpr int kSecretKeySize = 64;
inline constexpr char kMarker[] = "STAYVEX-SIGNED-3";
inline constexpr int kMarkerSize = sizeof(kMarker) - 1;
inline constexpr int kTrailerSize = kVersionSize + kSignatureSize + kMarkerSize;
// Ends with its zero byte, so that no longer context can share its start.
inline constexpr char kContext[] = "STAYVEX-UPDATE-PACKAGE";
inline constexpr int kContextSize = sizeof(kContext);
inline constexpr int kLengthSize = 8;
} // namespace package_signature

// The release a package installs, compared part by part.
struct PackageVersion
{
    quint32 majorNumber = 0;
    quint32 minorNumber = 0;
    quint32 revision = 0;

    auto operator<=>(const PackageVersion&) const = default;
};

// "MAJOR.MINOR.REVISION" in decimal digits; nothing for any other text.
std::optional<PackageVersion> parsePackageVersion(const QString& text);

enum class PackageCheck
{
    Verified,    // signed by the key; the trailer is cut off
    NotSigned,   // no trailer at the end of the file
    WrongSigner, // a trailer whose signature does not verify with the key
    NotNewer,    // signed by the key, but its version is not above the installed one
    NoSigner,    // no valid public key to check against
    Unreadable,  // the file could not be read or cut
};

// Checks the signed package in `file` (open for reading and writing) against
// an Ed25519 public key (32 bytes), reading it in blocks, and requires its
// signed version to be above `installed`. When it verifies, the trailer is cut
// off the file; otherwise the file is left as it is.
PackageCheck verifyAndStripPackage(QFileDevice& file, const QByteArray& publicKey,
                                   const PackageVersion& installed);

// Copies the program from `in` (a file or buffer, not a stream: its length is
// signed ahead of it) to `out` with the trailer that signs it and its version
// by the secret key (libsodium's 64-byte form); false when reading or writing
// failed.
bool signPackage(QIODevice& in, QIODevice& out, const QByteArray& secretKey, const PackageVersion& version);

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
