#pragma once

#include <QLatin1String>
#include <QString>

namespace stayvex {

// The identity-card type of a guest entered by company.
inline constexpr QLatin1String kCorporateType("CORPORATE");

// The base name of a guest's photo file: the trimmed identity-card number, or
// for a corporate guest the trimmed company, "_" and the trimmed guest name.
QString photoKey(const QString& idType, const QString& idOrCompany, const QString& guestName);

// What the operator is told when a key cannot name a photo file.
inline constexpr QLatin1String kPhotoKeyNotAllowed(
    "Photograph name not allowed: the ID Card No. or name may not contain \"/\", \"\\\" or \"..\".");

// The photo file of a key, or the reason it has none.
struct PhotoPath
{
    QString path;    // <picFolder>/<key>.jpg
    QString refusal; // empty when the key names a file inside the folder

    bool ok() const { return refusal.isEmpty(); }
};

// The one place that turns a PhotoKey into a path. Keys come from typed text,
// stored rows and the portal's replies, so a key holding "/", "\", NUL or "..",
// or whose path would leave picFolder, is refused: nothing may be read, written
// or deleted under it.
PhotoPath photoFilePath(const QString& picFolder, const QString& key);

} // namespace stayvex
