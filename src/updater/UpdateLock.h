#pragma once

#include <QLockFile>
#include <QString>

namespace stayvex {

// The lock that lets one updater run at a time. A lock left by an updater
// that is gone is taken over; so is one that cannot be read as a lock or is
// no regular file at all (garbage, an empty file, a link, an empty folder),
// since no running updater left it.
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
    // Removes what lies at the lock's name and cannot be a live lock. Nothing
    // when that is a regular file made moments ago: another updater may be
    // writing its lock into it right now.
    enum class Cleared
    {
        Yes,
        BeingWritten,
        No
    };
    Cleared clearUnreadable();

    QString m_path;
    QLockFile m_lock;
    QString m_refusal;
};

} // namespace stayvex
