#pragma once

#include "core/OldFileLimits.h"
#include "data/OldDatabase.h"

#include <QObject>
#include <QString>

namespace stayvex::data {

// Appends the guests of an older release's guest store (table info of the
// file, a Jet or an SQLite database) to the local guest store: columns 1 to 13
// by position, each row under a new id, Duration, Remarks and photo left
// empty; a date kept as text is read by the regional date order (the default
// locale: the desktop's regional setting), and one that is no date fails the
// transfer. All rows or none: the copy runs in one transaction, and the old file
// is renamed aside before the commit and deleted after it, so a failure at
// any step leaves the guest store unchanged with the old file in place, and a
// completed transfer can never run a second time on the same file.
struct GuestTransferOutcome
{
    bool ok = false;
    QString error;
    OldFileFailure readFailure = OldFileFailure::None; // when the old file could not be read
    int rows = 0;
};

// The old file is read by the old-file reader while the caller's event loop
// runs on; the copy follows on the caller's thread once the read has ended.
class OldGuestTransfer final : public QObject
{
    Q_OBJECT
public:
    OldGuestTransfer(const QString& oldFile, const OldFileLimits& limits, QObject* parent = nullptr);

    void start(); // finished() once the transfer has ended, done or failed
    const GuestTransferOutcome& outcome() const { return m_outcome; }

signals:
    void finished();

private:
    QString m_oldFile;
    OldDatabase m_old;
    GuestTransferOutcome m_outcome;
};

} // namespace stayvex::data
