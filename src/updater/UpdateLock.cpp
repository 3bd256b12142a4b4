#include "updater/UpdateLock.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>

namespace stayvex {

namespace {

// How long an unreadable lock file may still be one that is being written.
constexpr std::time_t kBeingWrittenSeconds = 5;

QString cannotTake(const QString& path, const QString& why)
{
    return QStringLiteral("The update could not start: its lock file \"%1\" could not be made (%2).")
        .arg(QFileInfo(path).fileName(), why);
}

} // namespace

UpdateLock::UpdateLock(const QString& path) : m_path(path), m_lock(path)
{
    // An updater that has run this long is taken to be hung.
    m_lock.setStaleLockTime(std::chrono::hours(24));
}

UpdateLock::Outcome UpdateLock::take()
{
    m_refusal.clear();
    switch (clearUnreadable()) {
    case Cleared::No:
        return Outcome::Refused;
    case Cleared::BeingWritten:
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

UpdateLock::Cleared UpdateLock::clearUnreadable()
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
        return Cleared::Yes;
    // A lock is made first and written a moment later.
    if (S_ISREG(st.st_mode) && std::abs(std::time(nullptr) - st.st_mtime) < kBeingWrittenSeconds)
        return Cleared::BeingWritten;
    if ((S_ISDIR(st.st_mode) ? ::rmdir(name.constData()) : ::unlink(name.constData())) == 0 ||
        errno == ENOENT)
        return Cleared::Yes;
    m_refusal = cannotTake(m_path, QString::fromLocal8Bit(std::strerror(errno)));
    return Cleared::No;
}

} // namespace stayvex
