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
    "Photograph name not allowed: the ID Card No. or name may not contain \"/\" or \"\\\", nor be only "
    "\".\" or \"..\".");

// The photo file of a key, or the reason it has none.
struct PhotoPath
{
    QString path;    // <picFolder>/<key>.jpg
    QString refusal; // empty when the key names a file inside the folder

    bool ok() const { return refusal.isEmpty(); }
};

// The one place that turns a PhotoKey into a path. Keys come from typed text,
// stored rows and the portal's replies, so a key holding "/", "\" or NUL, a
// key that is empty, "." or ".." once trimmed, or one whose path would leave
// picFolder, is refused: nothing may be read, written or deleted under it.
// Anything else names a file of the folder, "12..34" as well.
PhotoPath photoFilePath(const QString& picFolder, const QString& key);

// A photo is written beside its file and renamed into place when whole;
// where the file system cannot hold an unnamed file, the copy being written
// is named after the photo file with a dot and six letters or digits
// ("1234.jpg.Ab3dE9"). A crash mid-write leaves it behind: true for such a
// name.
bool isPhotoLeftover(const QString& fileName);

// Removes the leftovers of interrupted photo writes from the folder; the
// number removed.
int removePhotoLeftovers(const QString& picFolder);

} // namespace stayvex
