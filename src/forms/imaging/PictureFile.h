#pragma once

#include <QImage>
#include <QString>

namespace stayvex {

// Reads a picture file that the operator picked as a guest's photo. A null
// image when the file cannot be read as a picture, or when it does not decode
// whole (a JPEG cut short would show its missing part grey). A picture too
// large for the image reader's allocation limit (a page scanned at 600 dpi)
// is read scaled down while it is decoded: the photo made of it is 160
// pixels on its longer side.
QImage readPictureFile(const QString& path);

} // namespace stayvex
