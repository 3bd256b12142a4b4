#include "updater/VerifiedFile.h"

#include "updater/StartableProgram.h"

#include <QFile>

#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace stayvex {

namespace {

bool sameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

} // namespace

VerifiedFile::~VerifiedFile()
{
    release();
}

bool VerifiedFile::hold(int fd)
{
    release();
    // A descriptor of our own for reading only: one still open for writing
    // would keep the file from being started.
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    // Opened through /proc, this reaches the same inode whatever became of its name, with an
    // access mode of its own; dup() would share the caller's.
    m_fd = ::open(self.c_str(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0)
        return false;
    // The chmod moves the ctime alone, which isAt() does not compare.
    if (::fchmod(m_fd, 0700) != 0 || ::fstat(m_fd, &m_verified) != 0 || !S_ISREG(m_verified.st_mode)) {
        release();
        return false;
    }
    return true;
}

bool VerifiedFile::isAt(const QString& path) const
{
    if (m_fd < 0)
        return false;
    struct stat now
    {
    };
    struct stat named
    {
    };
    // lstat does not follow a link, so one at the path fails S_ISREG below.
    if (::fstat(m_fd, &now) != 0 || ::lstat(QFile::encodeName(path).constData(), &named) != 0)
        return false;
    return S_ISREG(named.st_mode) && named.st_dev == m_verified.st_dev && named.st_ino == m_verified.st_ino &&
           now.st_size == m_verified.st_size && sameTime(now.st_mtim, m_verified.st_mtim);
}

bool VerifiedFile::isStartable(const QString& folder) const
{
    return m_fd >= 0 && isStartableProgram(m_fd, folder);
}

void VerifiedFile::release()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

} // namespace stayvex
