#pragma once

#include <QImage>
#include <QLatin1String>
#include <QString>

#include <optional>

namespace stayvex {

class Dialogs;
class PictureBox;

// Shown (critical icon) when the program's image library has no JPEG writer
// at all; nothing is written then.
inline constexpr QLatin1String kJpegLibraryNotLoaded("Error loading GDI+!");

// Writes the box's image, at its pixel size, as a JPEG file of the given
// quality (0 to 100, passed on unchecked), replacing a file of that name. The
// box is hidden and sized to its picture first. Pending window events run
// between the steps. Nothing is shown when the file cannot be written; the
// result says whether it was.
bool SavePictureBoxAsJpeg(const QString& fileName, int quality, PictureBox& box, Dialogs& dialogs);

// The failure of SavePictureAsJpeg: number 5 and "Cannot save the image.
// GDI+ Error:" followed by the writer's status in decimal digits.
struct JpegSaveError
{
    int number = 5;
    QString description;
};

// Writes the picture as a JPEG file of the given quality, replacing a file of
// that name; the failure is returned.
std::optional<JpegSaveError> SavePictureAsJpeg(const QImage& picture, const QString& fileName, int quality);

} // namespace stayvex
