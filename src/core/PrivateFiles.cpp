#include "core/PrivateFiles.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace stayvex {

bool makePrivateFolder(const QString& path)
{
    if (!QDir().mkpath(path))
        return false;
    QFile::setPermissions(path, kPrivateFolderPermissions);
    return true;
}

bool createPrivateFile(const QString& path)
{
    // Created with its final mode in one step: there is no moment at which
    // the file is readable by others.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    return QFile::exists(path) && QFile::setPermissions(path, kPrivateFilePermissions);
}

bool keepPrivate(QFileDevice& file)
{
    return file.setPermissions(kPrivateFilePermissions);
}

} // namespace stayvex
