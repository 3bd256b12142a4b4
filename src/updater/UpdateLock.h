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
    bool clearUnreadable();

    QString m_path;
    QLockFile m_lock;
    QString m_refusal;
};

} // namespace stayvex
