#include "updater/UpdateLock.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSysInfo>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace stayvex {

namespace {

// How long an unreadable lock file may still be one that is being written.
constexpr std::time_t kBeingWrittenSeconds = 5;
// An updater that has run this long is taken to be hung.
constexpr std::chrono::hours kStaleAfter(24);

QString cannotTake(const QString& path, const QString& why)
{
    return QStringLiteral("The update could not start: its lock file \"%1\" could not be made (%2).")
        .arg(QFileInfo(path).fileName(), why);
}

bool processIsGone(qint64 pid)
{
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return true;
    // Another user's live process answers EPERM: only ESRCH means gone.
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

UpdateLock::UpdateLock(const QString& path) : m_path(path), m_lock(path)
{
    m_lock.setStaleLockTime(kStaleAfter);
}

UpdateLock::Outcome UpdateLock::take()
{
    m_refusal.clear();
    switch (clearUnusable()) {
    case Cleared::No:
        return Outcome::Refused;
    case Cleared::Held:
        return Outcome::HeldByAnother;
    case Cleared::Yes:
        break;
    }
    if (m_lock.tryLock(0))
        return Outcome::Taken;
    switch (m_lock.error()) {
    case QLockFile::LockFailedError:
        return Outcome::HeldByAnother;
    case QLockFile::PermissionError:
        m_refusal = cannotTake(m_path, QStringLiteral("no permission"));
        break;
    default:
        m_refusal = cannotTake(m_path, QStringLiteral("unknown error"));
        break;
    }
    return Outcome::Refused;
}

UpdateLock::Cleared UpdateLock::clearUnusable()
{
    const QByteArray name = QFile::encodeName(m_path);
    struct stat st
    {
    };
    if (::lstat(name.constData(), &st) != 0)
        return Cleared::Yes; // nothing there, or nothing that can be looked at: the lock itself will tell
    qint64 pid = 0;
    QString host;
    QString application;
    // Only a regular file is read, so that a FIFO at the name cannot hold the updater.
    if (S_ISREG(st.st_mode) && m_lock.getLockInfo(&pid, &host, &application))
        return clearStale(st, pid, host);
    // A lock is made first and written a moment later.
    if (S_ISREG(st.st_mode) && std::abs(std::time(nullptr) - st.st_mtime) < kBeingWrittenSeconds)
        return Cleared::Held;
    return unlinkAt(name, S_ISDIR(st.st_mode));
}

UpdateLock::Cleared UpdateLock::clearStale(const struct stat& st, qint64 pid, const QString& host)
{
    const std::time_t age = std::time(nullptr) - st.st_mtime;
    const bool stale = (host == QSysInfo::machineHostName() && processIsGone(pid)) ||
                       age > std::chrono::seconds(kStaleAfter).count();
    if (!stale)
        return Cleared::Yes; // a live updater's: the lock tells
    const QByteArray name = QFile::encodeName(m_path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return Cleared::Yes;
    const auto closeIt = qScopeGuard([fd] { ::close(fd); });
    // A live lock is held locked by its updater, and so is one that another
    // updater is removing. Under that hold the name must still lead to the
    // very file judged stale: a new lock made meanwhile is never removed for it.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        return errno == EWOULDBLOCK ? Cleared::Held : Cleared::Yes;
    struct stat opened
    {
    };
    struct stat named
    {
    };
    if (::fstat(fd, &opened) != 0 || ::lstat(name.constData(), &named) != 0 || !sameFile(opened, st) ||
        !sameFile(named, st))
        return Cleared::Yes; // another lock has taken the name since
    return unlinkAt(name, false);
}

UpdateLock::Cleared UpdateLock::unlinkAt(const QByteArray& name, bool folder)
{
    if ((folder ? ::rmdir(name.constData()) : ::unlink(name.constData())) == 0 || errno == ENOENT)
        return Cleared::Yes;
    m_refusal = cannotTake(m_path, QString::fromLocal8Bit(std::strerror(errno)));
    return Cleared::No;
}

} // namespace stayvex
