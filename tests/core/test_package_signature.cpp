// Signing an update package and checking it against the signer's public key.

#include "core/PackageSignature.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace stayvex;
namespace ps = package_signature;

namespace {

QByteArray signedBytes(const QByteArray& program, const QByteArray& secretKey)
{
    QBuffer in;
    in.setData(program);
    in.open(QIODevice::ReadOnly);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    return signPackage(in, out, secretKey) ? out.data() : QByteArray();
}

} // namespace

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
        QByteArray package = signedBytes(program, tamper == "other-key" ? other.secretKey : signer.secretKey);
        QCOMPARE(package.size(), program.size() + ps::kTrailerSize);
        if (tamper == "flip-program")
            package[1000] = static_cast<char>(package[1000] ^ 1);
        if (tamper == "flip-signature")
            package[program.size() + 5] = static_cast<char>(package[program.size() + 5] ^ 1);
        if (tamper == "unsigned")
            package = program;
        if (tamper == "cut")
            package.chop(1);

        QTemporaryDir dir;
        const QString path = dir.filePath("ruvoup.exe");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(package) == package.size());
        file.close();

        const QByteArray key = tamper == "no-key" ? QByteArray() : signer.publicKey;
        QCOMPARE(int(verifyAndStripPackage(path, key)), expected);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A verified package is the program alone; any other is left as it came.
        QCOMPARE(file.readAll(), expected == int(PackageCheck::Verified) ? program : package);
    }

    void keysAsText()
    {
        const SigningKeys keys = newSigningKeys();
        QCOMPARE(publicKeyOf(keys.secretKey), keys.publicKey);
        const QString hex = QString::fromLatin1(keys.publicKey.toHex());
        QCOMPARE(keyFromHex("  " + hex.toUpper() + "\n", ps::kPublicKeySize), keys.publicKey);
        QVERIFY(keyFromHex(hex.left(63), ps::kPublicKeySize).isEmpty());
        QVERIFY(keyFromHex(hex.left(62) + "zz", ps::kPublicKeySize).isEmpty());
        QVERIFY(keyFromHex("", ps::kPublicKeySize).isEmpty());
        QVERIFY(publicKeyOf("short").isEmpty());
    }
};

QTEST_MAIN(TestPackageSignature)
#include "test_package_signature.moc"
