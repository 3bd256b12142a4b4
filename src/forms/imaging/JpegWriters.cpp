#include "forms/imaging/JpegWriters.h"

#include "core/PrivateFiles.h"
#include "forms/imaging/PictureBox.h"
#include "platform/Dialogs.h"

#include <QCoreApplication>
#include <QImageWriter>
#include <QSaveFile>

namespace stayvex {

namespace {

const QByteArray kJpeg = QByteArrayLiteral("jpeg");

bool jpegWriterAvailable()
{
    return QImageWriter::supportedImageFormats().contains(kJpeg);
}

// The writer's status as a number: 0 for success, never 0 for a failure.
// The photo is written beside the old file and put in its place only when
// complete, so a failed write (a full disk) never leaves a cut-off photo that
// check-in would take for the guest's picture.
int writeJpeg(const QImage& image, const QString& fileName, int quality)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return static_cast<int>(QImageWriter::DeviceError);
    keepPrivate(file);
    QImageWriter writer(&file, kJpeg);
    writer.setQuality(quality);
    if (!writer.write(image)) {
        file.cancelWriting();
        const int status = static_cast<int>(writer.error());
        return status == 0 ? 1 : status;
    }
    return file.commit() ? 0 : static_cast<int>(QImageWriter::DeviceError);
}

void pumpEvents()
{
    QCoreApplication::processEvents();
}

} // namespace

bool SavePictureBoxAsJpeg(const QString& fileName, int quality, PictureBox& box, Dialogs& dialogs)
{
    pumpEvents();
    box.setVisible(false);
    box.setAutoSize(true);
    pumpEvents();
    const QImage image = box.pixels(); // 32 bits a pixel, at the box's size
    pumpEvents();
    if (!jpegWriterAvailable()) {
        dialogs.message(kJpegLibraryNotLoaded, {}, Dialogs::Icon::Critical);
        return false;
    }
    const bool written = writeJpeg(image, fileName, quality) == 0;
    pumpEvents();
    return written;
}

std::optional<JpegSaveError> SavePictureAsJpeg(const QImage& picture, const QString& fileName, int quality)
{
    int status = 0;
    if (picture.isNull())
        status = static_cast<int>(QImageWriter::InvalidImageError);
    else
        status = writeJpeg(picture.convertToFormat(QImage::Format_RGB32), fileName, quality);
    if (status == 0)
        return std::nullopt;
    return JpegSaveError{5, QStringLiteral("Cannot save the image. GDI+ Error:") + QString::number(status)};
}

} // namespace stayvex
