// Signing an update package and checking it against the signer's public key.

#include "core/PackageSignature.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sodium.h>

using namespace stayvex;
namespace ps = package_signature;

namespace {

// Signs a generated program with fresh keys, changes the package in the way a data row names, and
// checks both the verdict and the bytes left in the file. check_data() pairs a tamper word with a
// verdict; check() turns the word into a version, a key or edited bytes before it calls
// verifyAndStripPackage(). A package is laid out as program, version, signature and marker, and
// the edits count their offsets from the end of the program. This installed release, 4.7.1, is
// what each package's version is compared with. Two smaller tests cover versions and keys as text.
const PackageVersion kInstalled{4, 7, 1};

// Returns an empty array when signing fails, which the size comparison in check() then reports
// before any byte of the package is indexed.
QByteArray signedBytes(const QByteArray& program, const QByteArray& secretKey,
                       const PackageVersion& version = {4, 7, 2})
{
    QBuffer in;
    // setData() has to come before open(): QBuffer ignores new data while it is open.
    in.setData(program);
    in.open(QIODevice::ReadOnly);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    return signPackage(in, out, secretKey, version) ? out.data() : QByteArray();
}

// An Ed25519 signature in the multi-part form over `message` exactly, as the
// earlier layouts signed: the program alone, or the program then its version.
QByteArray signatureOver(const QByteArray& message, const QByteArray& secretKey)
{
    // The multi-part calls sign a hash of the message (Ed25519ph), so their result differs from
    // what libsodium's one-call signing gives for the same bytes.
    crypto_sign_state state;
    crypto_sign_init(&state);
    crypto_sign_update(&state, reinterpret_cast<const unsigned char*>(message.constData()),
                       static_cast<unsigned long long>(message.size()));
    QByteArray signature(ps::kSignatureSize, '\0');
    crypto_sign_final_create(&state, reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                             reinterpret_cast<const unsigned char*>(secretKey.constData()));
    return signature;
}

// A version field that reads as 4.7.2, above the installed release.
const QByteArray kVersionBytes = QByteArray::fromHex("000000040000000700000002");

} // namespace

// Lets PackageVersion be a test data column. The macro has to stand at global scope, hence after
// the unnamed namespace and with the full type name.
Q_DECLARE_METATYPE(stayvex::PackageVersion)

class TestPackageSignature : public QObject
{
    Q_OBJECT

private slots:
    void check_data()
    {
        QTest::addColumn<QString>("tamper");
        QTest::addColumn<int>("expected");
        QTest::newRow("as signed") << "" << int(PackageCheck::Verified);
        QTest::newRow("one byte of the program changed") << "flip-program" << int(PackageCheck::WrongSigner);
        QTest::newRow("one byte of the signature changed")
            << "flip-signature" << int(PackageCheck::WrongSigner);
        QTest::newRow("signed by another key") << "other-key" << int(PackageCheck::WrongSigner);
        // The raised version is still newer than the installed one, so only the signature can give
        // it away: the verdict is WrongSigner, not NotNewer.
        QTest::newRow("version raised after signing") << "flip-version" << int(PackageCheck::WrongSigner);
        // 4.6.9 has a higher last part than 4.7.1 but a lower middle one, so comparing the parts
        // in the wrong order would let it pass.
        QTest::newRow("older release, well signed") << "older" << int(PackageCheck::NotNewer);
        QTest::newRow("the installed release, well signed") << "equal" << int(PackageCheck::NotNewer);
        // 5.0.0 against 4.7.1 is the opposite case: the first part decides although both later
        // ones are lower.
        QTest::newRow("newer by a major number only") << "major" << int(PackageCheck::Verified);
        QTest::newRow("signed without a version") << "no-version" << int(PackageCheck::NotSigned);
        // The signer's own signatures of the earlier layouts, laid out as the
        // current one: the program's last bytes, or its version, read as the
        // version ahead of it.
        QTest::newRow("signed over the program alone, marked as now")
            << "program-alone" << int(PackageCheck::WrongSigner);
        QTest::newRow("signed over the program then its version, marked as now")
            << "program-then-version" << int(PackageCheck::WrongSigner);
        // Only the marker differs from a good package here, so the marker alone must lead to
        // NotSigned, before the signature counts.
        QTest::newRow("signed as now, marked as the layout before")
            << "old-marker" << int(PackageCheck::NotSigned);
        QTest::newRow("not signed at all") << "unsigned" << int(PackageCheck::NotSigned);
        QTest::newRow("trailer cut short") << "cut" << int(PackageCheck::NotSigned);
        QTest::newRow("no key configured") << "no-key" << int(PackageCheck::NoSigner);
    }

    void check()
    {
        QFETCH(QString, tamper);
        QFETCH(int, expected);
        // Larger than one read block, so that the check runs over several.
        QByteArray program(200 * 1024, 'p');
        program.prepend("#!/bin/sh\necho updated\nexit 0\n");
        const SigningKeys signer = newSigningKeys();
        const SigningKeys other = newSigningKeys();
        // Cases that are not about the version use 4.7.2, one step above the installed release, so
        // that NotNewer cannot hide the verdict they are after.
        const PackageVersion version = tamper == "older"   ? PackageVersion{4, 6, 9}
                                       : tamper == "equal" ? kInstalled
                                       : tamper == "major" ? PackageVersion{5, 0, 0}
                                                           : PackageVersion{4, 7, 2};
        QByteArray package =
            signedBytes(program, tamper == "other-key" ? other.secretKey : signer.secretKey, version);
        QCOMPARE(package.size(), program.size() + ps::kTrailerSize);
        // The version is three big-endian parts of four bytes, so offset 11 is the lowest byte of
        // the last part: 4.7.2 becomes 4.7.3.
        if (tamper == "flip-version")
            package[program.size() + 11] = static_cast<char>(package[program.size() + 11] + 1);
        if (tamper == "no-version") // the format before versions: signature and the old marker
            package = program + package.mid(program.size() + ps::kVersionSize, ps::kSignatureSize) +
                      "STAYVEX-SIGNED-1";
        if (tamper == "program-alone") {
            // The program ends in bytes that read as a newer version.
            const QByteArray whole = program + kVersionBytes;
            package = whole + signatureOver(whole, signer.secretKey) + ps::kMarker;
        }
        // The signature is genuine for program then version, so WrongSigner is right only if the
        // current layout signs something other than just these bytes.
        if (tamper == "program-then-version")
            package = program + kVersionBytes + signatureOver(program + kVersionBytes, signer.secretKey) +
                      ps::kMarker;
        if (tamper == "old-marker")
            package = package.chopped(ps::kMarkerSize) + "STAYVEX-SIGNED-2";
        if (tamper == "flip-program")
            package[1000] = static_cast<char>(package[1000] ^ 1);
        if (tamper == "flip-signature")
            package[program.size() + 5] = static_cast<char>(package[program.size() + 5] ^ 1);
        if (tamper == "unsigned")
            package = program;
        // One byte less at the end and the marker is no longer where it is looked for.
        if (tamper == "cut")
            package.chop(1);

        QTemporaryDir dir;
        QFile file(dir.filePath("ruvoup.exe"));
        QVERIFY(file.open(QIODevice::ReadWrite) && file.write(package) == package.size());

        const QByteArray key = tamper == "no-key" ? QByteArray() : signer.publicKey;
        QCOMPARE(int(verifyAndStripPackage(file, key, kInstalled)), expected);
        // Closing flushes the file, and opening it again reads from the start what really reached
        // the disk.
        file.close();
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A verified package is the program alone; any other is left as it came.
        QCOMPARE(file.readAll(), expected == int(PackageCheck::Verified) ? program : package);
    }

    void versionText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<PackageVersion>("version");
        QTest::newRow("three parts") << "4.7.2" << true << PackageVersion{4, 7, 2};
        // 4294967295 is the largest 32-bit unsigned value; the next row is one above it and must
        // be refused, not wrap to 0.
        QTest::newRow("largest part") << "4294967295.0.10" << true << PackageVersion{4294967295u, 0, 10};
        QTest::newRow("part too large") << "4294967296.0.0" << false << PackageVersion{};
        QTest::newRow("two parts") << "4.7" << false << PackageVersion{};
        QTest::newRow("four parts") << "4.7.2.1" << false << PackageVersion{};
        QTest::newRow("empty part") << "4..2" << false << PackageVersion{};
        QTest::newRow("sign") << "4.+7.2" << false << PackageVersion{};
        // Qt's number conversions skip outer blanks, so converting each part without a further
        // check would accept this text.
        QTest::newRow("blank") << "4.7.2 " << false << PackageVersion{};
        QTest::newRow("empty") << "" << false << PackageVersion{};
    }

    void versionText()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(PackageVersion, version);
        const std::optional<PackageVersion> parsed = parsePackageVersion(text);
        QCOMPARE(parsed.has_value(), valid);
        // The parsed value is looked at only for valid text, since an empty optional must not be
        // dereferenced.
        if (valid)
            QVERIFY(*parsed == version);
    }

    void keysAsText()
    {
        const SigningKeys keys = newSigningKeys();
        QCOMPARE(publicKeyOf(keys.secretKey), keys.publicKey);
        const QString hex = QString::fromLatin1(keys.publicKey.toHex());
        QCOMPARE(keyFromHex("  " + hex.toUpper() + "\n", ps::kPublicKeySize), keys.publicKey);
        // A 32-byte key takes 64 hex digits; 63 leave the last byte half given.
        QVERIFY(keyFromHex(hex.left(63), ps::kPublicKeySize).isEmpty());
        // The length is right but the last two characters are no hex digits. QByteArray::fromHex()
        // skips such characters, so the loss shows only when they or the resulting size are
        // checked.
        QVERIFY(keyFromHex(hex.left(62) + "zz", ps::kPublicKeySize).isEmpty());
        QVERIFY(keyFromHex("", ps::kPublicKeySize).isEmpty());
        QVERIFY(publicKeyOf("short").isEmpty());
    }
};

QTEST_MAIN(TestPackageSignature)
#include "test_package_signature.moc"
