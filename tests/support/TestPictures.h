#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace stayvex::test {

// A guest photograph drawn for tests: a dark silhouette on a pale ground.
QImage silhouette(QSize size);
// The picture as JPEG bytes at the given quality, as Qt's writer makes them,
// in one scan or in several (progressive).
QByteArray jpegBytes(const QImage& image, int quality, bool progressive = false);
// The bytes of a file, or empty when it cannot be read.
QByteArray fileBytes(const QString& path);
// Writes the silhouette as a JPEG file; false when that failed.
bool writePhoto(const QString& path, QSize size = QSize(320, 240));
// Writes the bytes as the file; false when that failed.
bool writeBytes(const QString& path, const QByteArray& bytes);
// The red pixels in the top-left corner, where post-processing prints the date.
int redStampPixels(const QImage& photo);

} // namespace stayvex::test
