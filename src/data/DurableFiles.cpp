/*
 * Makes file changes reach the disk in a known order. Flushing opens the path afresh and calls
 * fsync on it, and the durable write builds on that: it fills a second file, flushes it, renames
 * it over the target and flushes the folder.
 */
#include "data/DurableFiles.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace stayvex::data {

namespace {

bool flush(const QString& path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

} // namespace

bool flushFile(const QString& path)
{
    return flush(path, O_RDWR);
}

bool flushFolder(const QString& path)
{
    return flush(path, O_RDONLY | O_DIRECTORY);
}

bool renameOver(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool writeFileDurably(const QString& path, const QByteArray& content)
{
    // The new file lies in the target's folder because rename cannot cross file systems.
    const QString temporary = path + QStringLiteral(".new");
    {
        QFile file(temporary);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        if (file.write(content) != content.size() || !file.flush()) {
            file.close();
            QFile::remove(temporary);
            return false;
        }
    }
    // The bytes are flushed before the rename; otherwise a crash could leave the final name on a
    // file whose content never reached the disk.
    if (!flushFile(temporary) || !renameOver(temporary, path)) {
        QFile::remove(temporary);
        return false;
    }
    return flushFolder(QFileInfo(path).absolutePath());
}

// Reads errno, so it must run before another call can change it.
QString systemError(const char* what)
{
    return QStringLiteral("%1: %2").arg(QString::fromLatin1(what),
                                        QString::fromLocal8Bit(std::strerror(errno)));
}

} // namespace stayvex::data
