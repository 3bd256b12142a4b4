/*
 * Loads a picture once and finds its file name on the command line; an unreadable picture stays
 * null, which leaves the list of inputs empty.
 */
#include "platform/FileCamera.h"

#include <QFileInfo>

namespace stayvex {

FileCamera::FileCamera(const QString& imageFile) : m_name(QFileInfo(imageFile).fileName()), m_image(imageFile)
{
    if (!m_image.isNull())
        m_image = m_image.convertToFormat(QImage::Format_RGB32);
}

QString FileCamera::imageFromArguments(const QStringList& arguments)
{
    const qsizetype at = arguments.indexOf(QStringLiteral("--camera-image"));
    // An option that comes last, with no file after it, counts as not given.
    if (at >= 0 && at + 1 < arguments.size())
        return arguments.at(at + 1);
    return {};
}

QStringList FileCamera::videoInputs() const
{
    if (!isPresent())
        return {};
    return {QStringLiteral("Picture file ") + m_name};
}

} // namespace stayvex
