#pragma once

#include "platform/Camera.h"

#include <QDir>
#include <QString>

namespace stayvex {

// The texts the photo forms and the register's photo buttons share.

// A camera that is not there.
inline QString noCameraText()
{
    return QStringLiteral("No Camera Detected");
}

// The same for a camera that could not be had, with the reason on a second
// line where one is known (its module is missing).
inline QString noCameraText(const Camera* camera)
{
    const QString reason = camera ? camera->unavailableReason() : QString();
    return reason.isEmpty() ? noCameraText() : noCameraText() + QLatin1Char('\n') + reason;
}

// A snapshot taken before the camera has sent its first picture.
inline QString noPictureYetText()
{
    return QStringLiteral("The camera has no picture yet. Please wait a moment and take the snapshot again.");
}

// Why a snapshot has no frame to save: a camera that has sent no picture yet,
// or no camera.
inline QString noFrameText(const Camera* camera)
{
    return camera && camera->isPresent() ? noPictureYetText() : noCameraText(camera);
}

// A photo file that could not be written; the reason on a second line.
inline QString photoNotSavedText(const QString& path, const QString& reason = {})
{
    QString text =
        QStringLiteral("Image not saved as '") + QDir::toNativeSeparators(path) + QLatin1Char('\'');
    if (!reason.isEmpty())
        text += QStringLiteral("\r\n") + reason;
    return text;
}

// A picture file that could not be read as a picture.
inline QString pictureNotLoadedText(const QString& path)
{
    return QStringLiteral("Picture could not be loaded: '") + QDir::toNativeSeparators(path) +
           QLatin1Char('\'');
}

} // namespace stayvex
