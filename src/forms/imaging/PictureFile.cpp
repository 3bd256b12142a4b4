#include "forms/imaging/PictureFile.h"

#include "core/PictureStreams.h"

#include <QFile>
#include <QImageReader>

#include <cmath>

namespace stayvex {

namespace {

constexpr qint64 kBytesPerPixel = 4;
// A JPEG decoder scales by powers of two first and to the size asked last, so
// its own picture may be up to twice as wide and high as the one asked for.
constexpr qint64 kDecoderOvershoot = 4;

// The size to decode a picture of this size at, so that it stays within the
// reader's limit; the size itself when it does.
QSize sizeWithinLimit(QSize size)
{
    const qint64 limit = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    const qint64 bytes = qint64(size.width()) * size.height() * kBytesPerPixel;
    if (limit <= 0 || !size.isValid() || size.isEmpty() || bytes <= limit)
        return size;
    const double factor = std::sqrt(double(limit) / double(bytes * kDecoderOvershoot));
    return QSize(std::max(1, int(size.width() * factor)), std::max(1, int(size.height() * factor)));
}

// False for a JPEG or bitmap file that ends before its picture does.
bool decodesWhole(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    const uchar* mapped = size > 0 ? file.map(0, size) : nullptr;
    const QByteArray read = mapped ? QByteArray() : file.readAll();
    const QByteArrayView bytes =
        mapped ? QByteArrayView(reinterpret_cast<const char*>(mapped), size) : QByteArrayView(read);
    return pictureStreamIsWhole(bytes);
}

} // namespace

QImage readPictureFile(const QString& path)
{
    QImageReader reader(path);
    const QSize size = reader.size();
    if (const QSize within = sizeWithinLimit(size); within != size)
        reader.setScaledSize(within);
    QImage picture = reader.read();
    if (picture.isNull() || !decodesWhole(path))
        return {};
    return picture;
}

} // namespace stayvex
