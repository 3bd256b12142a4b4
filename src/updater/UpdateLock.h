#pragma once

#include <QLockFile>
#include <QString>

#include <sys/stat.h>

namespace stayvex {

// The lock that lets one updater run at a time. A lock left by an updater
// that is gone (its process is dead on this host, or the lock is older than
// a day and no process holds it) is taken over, also one that another user's
// updater left, as far as the folder lets it be removed; so is one that cannot
// be read as a lock or is no regular file at all (garbage, an empty file, a
// link, an empty folder), since no running updater left it.
class UpdateLock
{
public:
    enum class Outcome
    {
        Taken,
        HeldByAnother, // another updater runs
        Refused,       // the lock could not be made; refusal() says why
    };

    explicit UpdateLock(const QString& path);

    Outcome take();
    QString refusal() const { return m_refusal; }

private:
    enum class Cleared
    {
        Yes,  // nothing is left at the name that the lock itself cannot judge
        Held, // a live updater's lock, or one being made right now
        No,   // it could not be removed; m_refusal says why
    };
    // Removes what lies at the lock's name and cannot be a live lock. Nothing
    // when that is a regular file made moments ago: another updater may be
    // writing its lock into it right now.
    Cleared clearUnusable();
    // Removes a readable lock whose updater is gone. The lock library would
    // remove it only through a descriptor open for writing, which another
    // user's lock does not give; the folder's permission is all an unlink needs.
    Cleared clearStale(const struct stat& st, qint64 pid, const QString& host);
    Cleared unlinkAt(const QByteArray& name, bool folder);

    QString m_path;
    QLockFile m_lock;
    QString m_refusal;
};

} // namespace stayvex
