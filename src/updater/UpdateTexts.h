#pragma once

#include "core/PackageSignature.h"

#include <QString>

namespace stayvex::update {

// The title of every box the updater shows before it ends.
inline const QString kErrorTitle = QStringLiteral("Download Error");

inline const QString kNoSigner =
    QStringLiteral("No signer of updates is configured, so no update can be installed.");
inline const QString kProgramStillRunning =
    QStringLiteral("The running program could not be closed. Close it and start the update again.");
inline const QString kCannotStart = QStringLiteral("The downloaded update could not be started.");
inline const QString kNotAProgram = QStringLiteral(
    "The downloaded update is not a program that this computer can start. It was not installed.");
inline const QString kPackageChanged =
    QStringLiteral("The downloaded update was changed after it was checked. It was not started.");

// Why a downloaded package is refused, or "" for a verified one.
QString refusal(PackageCheck check);

} // namespace stayvex::update
