// sign-package --new-key SECRET_FILE
//     Makes a signer's key pair: writes the secret key (hexadecimal, readable
//     by this user alone) to SECRET_FILE and prints the public key, the value
//     of the updater's setting "UpdateSignerKey".
// sign-package --key SECRET_FILE --public
//     Prints the public key of a secret key file.
// sign-package --key SECRET_FILE --sign PROGRAM --version MAJOR.MINOR.REVISION --out PACKAGE
//     Writes PROGRAM with its version and the signature over both as the
//     update package PACKAGE. The updater installs only a package whose
//     version is above the program it replaces.

#include "core/PackageSignature.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

namespace {

using namespace stayvex;
namespace ps = package_signature;

int fail(const char* why)
{
    std::fprintf(stderr, "sign-package: %s\n", why);
    return 1;
}

int usage()
{
    std::fprintf(stderr, "usage: sign-package --new-key SECRET_FILE\n"
                         "       sign-package --key SECRET_FILE --public\n"
                         "       sign-package --key SECRET_FILE --sign PROGRAM --version MAJOR.MINOR.REVISION"
                         " --out PACKAGE\n");
    return 2;
}

void printPublic(const QByteArray& publicKey)
{
    std::printf("%s\n", publicKey.toHex().constData());
}

int newKey(const QString& path)
{
    const SigningKeys keys = newSigningKeys();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return fail("cannot create the secret key file (an existing one is never overwritten)");
    const QByteArray text = keys.secretKey.toHex() + '\n';
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(text) != text.size() || !file.flush()) {
        file.remove();
        return fail("cannot write the secret key file");
    }
    printPublic(keys.publicKey);
    return 0;
}

QByteArray readSecretKey(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return keyFromHex(QString::fromLatin1(file.readAll()), ps::kSecretKeySize);
}

int sign(const QByteArray& secretKey, const QString& programPath, const PackageVersion& version,
         const QString& packagePath)
{
    QFile program(programPath);
    if (!program.open(QIODevice::ReadOnly))
        return fail("cannot read the program");
    if (program.isSequential())
        return fail("the program must be a file, not a stream: its length is signed ahead of it");
    QSaveFile package(packagePath);
    if (!package.open(QIODevice::WriteOnly) || !signPackage(program, package, secretKey, version) ||
        !package.commit())
        return fail("cannot write the package");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    const auto valueOf = [&args](const char* option) {
        const qsizetype at = args.indexOf(QLatin1String(option));
        return at >= 0 && at + 1 < args.size() ? args.at(at + 1) : QString();
    };

    if (args.size() == 2 && args.first() == QLatin1String("--new-key"))
        return newKey(args.at(1));

    const QString keyPath = valueOf("--key");
    if (keyPath.isEmpty())
        return usage();
    const QByteArray secretKey = readSecretKey(keyPath);
    if (secretKey.isEmpty())
        return fail("the key file holds no secret key");
    if (args.size() == 3 && args.last() == QLatin1String("--public")) {
        printPublic(publicKeyOf(secretKey));
        return 0;
    }
    const QString program = valueOf("--sign");
    const QString package = valueOf("--out");
    const QString versionText = valueOf("--version");
    if (args.size() != 8 || program.isEmpty() || package.isEmpty() || versionText.isEmpty())
        return usage();
    const std::optional<PackageVersion> version = parsePackageVersion(versionText);
    if (!version)
        return fail("the version is not MAJOR.MINOR.REVISION in digits");
    return sign(secretKey, program, *version, package);
}
