/*
 * Maps the result of a package check to the sentence the user is shown; an empty string means the
 * package passed.
 */
#include "updater/UpdateTexts.h"

namespace stayvex::update {

QString refusal(PackageCheck check)
{
    switch (check) {
    case PackageCheck::Verified:
        return {};
    case PackageCheck::NotSigned:
        return QStringLiteral("The downloaded update is not signed. It was not installed.");
    case PackageCheck::WrongSigner:
        return QStringLiteral(
            "The downloaded update is not signed by the expected signer. It was not installed.");
    case PackageCheck::NotNewer:
        return QStringLiteral(
            "The downloaded update is not newer than the installed program. It was not installed.");
    case PackageCheck::NoSigner:
        return kNoSigner;
    case PackageCheck::Unreadable:
        break;
    }
    // Reached for Unreadable and for a value outside the enumerators, so that nothing but Verified
    // gives an empty text.
    return QStringLiteral("The downloaded update could not be checked. It was not installed.");
}

} // namespace stayvex::update
